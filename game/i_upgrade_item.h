#pragma once
// IUpgradeItem: what the upgrade shop needs from any item it sells — its persistent level, the
// price of the next purchase and whether the wallet covers it.

namespace GameAssets::Scripts {

class IUpgradeItem {
 public:
  virtual ~IUpgradeItem() = default;

  // True when the price of the next purchase is covered by the wallet (an equal balance is
  // enough).
  virtual bool IsAvailableToUpgrade() const = 0;
  // The saved level, 1 before the first purchase; read from the preferences on every call.
  virtual int GetLevel() const = 0;
  // The saved price of the next purchase; the first entry of the price list until one is saved.
  virtual float CurrencyRequired() const = 0;
  // Records one purchase: level up and the next price. Takes no money; the shop pays first.
  virtual void IncreaseLevel() = 0;
  // Back to level 1 at the first price of the list.
  virtual void ResetValues() = 0;

 protected:
  IUpgradeItem() = default;
  IUpgradeItem(const IUpgradeItem&) = default;
  IUpgradeItem& operator=(const IUpgradeItem&) = default;
};

}  // namespace GameAssets::Scripts
