#pragma once
// SharedAsset: an authored data object that exists once, lives for the whole run and is
// referenced by name from component fields (tuning records, event channels, variables, services).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/type_info.h"

namespace Engine {

class World;

class SharedAsset : public Object {
 public:
  ~SharedAsset() override = default;
  const std::string& Name() const { return name_; }
  const TypeInfo& Type() const { return *type_; }
  World& GetWorld() const { return *world_; }
  // Called once after every asset of the run is loaded and linked (fields set, refs resolved).
  virtual void OnLoaded() {}

 private:
  friend class AssetDatabase;
  std::string name_;
  const TypeInfo* type_ = nullptr;
  World* world_ = nullptr;
};

// The assets of a run, in the order they were added. Owned by the World; an asset is never
// removed, so plain pointers to assets stay valid for the World's life.
class AssetDatabase {
 public:
  explicit AssetDatabase(World& world) : world_(world) {}

  template <class T>
  T& Create(std::string name) {
    return static_cast<T&>(*Add(TypeOf<T>(), std::move(name)));
  }
  // Creates an asset of a registered type; nullptr if the type is not an asset type or a
  // different asset already has that name (the caller reports it).
  SharedAsset* Add(const TypeInfo& type, std::string name);

  SharedAsset* Find(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(Find(name));
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (const auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<SharedAsset>>& All() const { return assets_; }

 private:
  World& world_;
  std::vector<std::unique_ptr<SharedAsset>> assets_;
};

}  // namespace Engine
