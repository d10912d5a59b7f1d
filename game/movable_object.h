#pragma once
// MovableObject: one numbered block of the ammunition chain. It carries a power value, shows it
// on a world-space label and takes the colour of the value's tier. While the run lasts the chain
// controller moves it one follow step per frame: it chases the block ahead, rolling forwards as
// it goes and turning towards the block ahead's sideways position; pushed back when too close,
// it rolls backwards. Blocks are pooled copies under the key "MovableObject".

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/ui/world_text.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

class MovableObject : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "MovableObject";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &MovableObject::configs);
    b.Field("root", &MovableObject::root);
    b.Field("valueText", &MovableObject::valueText);
    b.Field("renderer", &MovableObject::renderer);
    b.Field("pitchMaxTime", &MovableObject::pitchMaxTime);
  }

  // Authored in content. Without configs the tuning defaults apply (spacing 0.5, roll and yaw
  // rates 8) and the colour is left alone.
  GameConfigs* configs = nullptr;
  Engine::Ref<Engine::Transform> root;         // model root; the code does not move it
  Engine::Ref<Engine::WorldText> valueText;    // shows the value
  Engine::Ref<Engine::MeshRenderer> renderer;  // the body; its colour shows the tier
  float value = 0;
  // The roll: time within the current cycle, the cycle's length (one full turn) and the share
  // of the cycle done, 0..1.
  float pitchCurrentTime = 0;
  float pitchMaxTime = 1;
  float percentage = 0;

  // The block's power.
  float Value() const { return value; }

  // Stores the value, labels it in the float's shortest plain form (4, 2.5) and colours the body
  // with the value's tier.
  void Init(float value);
  // One follow step of the position: the goal is `position`, moved a further twice the spacing
  // back when isBack; the block's world position turns towards it by the fraction `speed`
  // (held to 0..1) along the arc about the world origin, its length changing linearly.
  void UpdatePosition(Engine::Vector3 position, float speed, bool isBack);
  // One follow step of the rotation: the roll advances by frame time × pitchRotationSpeed ×
  // increasePercent and restarts after each full cycle; the yaw is the sideways offset to
  // `target` × yawRotationSpeed degrees. A pushed-back block rolls and turns the other way.
  void UpdateRotation(const Engine::Transform& target, float increasePercent, bool isBack);

 private:
  float MinDistance() const;
};

}  // namespace GameAssets::Scripts
