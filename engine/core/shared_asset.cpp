/*
 * Creates assets from registered types and finds them by a linear scan over names, refusing a
 * taken name so that a lookup has one possible answer.
 */
#include "engine/core/shared_asset.h"

namespace Engine {

SharedAsset* AssetDatabase::Add(const TypeInfo& type, std::string name) {
  if (!type.create || Find(name)) return nullptr;
  std::unique_ptr<Object> made = type.create();
  auto* asset = dynamic_cast<SharedAsset*>(made.get());
  // `made` still owns the object and frees it here.
  if (!asset) return nullptr;
  made.release();
  asset->name_ = std::move(name);
  asset->type_ = &type;
  asset->world_ = &world_;
  assets_.emplace_back(asset);
  return asset;
}

SharedAsset* AssetDatabase::Find(std::string_view name) const {
  for (const auto& a : assets_)
    if (a->Name() == name) return a.get();
  return nullptr;
}

}  // namespace Engine
