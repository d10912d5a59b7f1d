#pragma once
// IUpgradeValue<T>: the gameplay value an upgrade item yields at its level.

namespace GameAssets::Scripts {

template <class T>
class IUpgradeValue {
 public:
  virtual ~IUpgradeValue() = default;

  // The value at the current saved level.
  virtual T GetValue() const = 0;
  // The value `index` levels ahead of the current one (a preview for the shop).
  virtual T GetValueByIndex(int index) const = 0;

 protected:
  IUpgradeValue() = default;
  IUpgradeValue(const IUpgradeValue&) = default;
  IUpgradeValue& operator=(const IUpgradeValue&) = default;
};

}  // namespace GameAssets::Scripts
