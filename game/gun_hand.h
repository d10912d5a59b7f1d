#pragma once
// GunHand: the hand model that holds the gun. Holding a gun moves the hand under the gun's model
// root and poses its parts as the gun's hand pose says.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace GameAssets::Scripts {

class Gun;

class GunHand : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "GunHand";
  template <class B>
  static void Reflect(B& b) {
    b.Field("parts", &GunHand::parts);
    b.Method("FindParts", &GunHand::FindParts);
  }

  // Authored in content: the hand's own transform first, then its parts; parallel to the gun's
  // HandPositions and HandRotations.
  std::vector<Engine::Ref<Engine::Transform>> parts;

  // Makes the hand a child of the gun's Root (the gun's own transform when it has none),
  // keeping its world pose, then gives part i the local position HandPositions[i] and the local
  // Euler angles HandRotations[i]. Parts beyond the gun's lists keep their pose; nullptr does
  // nothing.
  void HoldGun(Gun* gun);
  // Authoring operation, not used in play: parts = the hand's own transform and every active
  // transform beneath it, depth first (a part under an inactive one counts as inactive).
  void FindParts();

  // `top` and every transform beneath it whose object is active itself and sits under active
  // ones only, depth first, `top` first; the walk both authoring operations use.
  static void CollectActiveTransforms(Engine::Transform& top,
                                      std::vector<Engine::Ref<Engine::Transform>>& out);
};

}  // namespace GameAssets::Scripts
