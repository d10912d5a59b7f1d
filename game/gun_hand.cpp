#include "game/gun_hand.h"

#include <cstddef>

#include "engine/core/scene_object.h"
#include "game/gun.h"

namespace GameAssets::Scripts {

void GunHand::HoldGun(Gun* gun) {
  if (!gun) return;
  Engine::Transform* holder = gun->Root() ? gun->Root() : &gun->GetTransform();
  GetTransform().SetParent(holder, true);
  const auto& positions = gun->HandPositions();
  const auto& rotations = gun->HandRotations();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Engine::Transform* part = parts[i].Get();
    if (!part) continue;
    // A pose shorter than the hand leaves the remaining parts as they are.
    if (i < positions.size()) part->SetLocalPosition(positions[i]);
    if (i < rotations.size()) part->SetLocalEulerAngles(rotations[i]);
  }
}

void GunHand::FindParts() {
  parts.clear();
  CollectActiveTransforms(GetTransform(), parts);
}

void GunHand::CollectActiveTransforms(Engine::Transform& top,
                                      std::vector<Engine::Ref<Engine::Transform>>& out) {
  out.emplace_back(&top);
  // Templates are kept under an inactive root, so activity is judged inside the subtree only:
  // a part counts when it and every part between it and `top` are active themselves.
  for (int i = 0; i < top.ChildCount(); ++i) {
    Engine::Transform* child = top.GetChild(i);
    if (child && child->GetSceneObject().ActiveSelf()) CollectActiveTransforms(*child, out);
  }
}

}  // namespace GameAssets::Scripts
