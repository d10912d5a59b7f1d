#pragma once
// FinishWall: one brick wall of a finish step, carrying a number. Bullets count the number down;
// once it reaches zero or less the wall bursts into bricks and drops the money pickup hidden in
// it, unless it is immortal (the walls of the last step are, so that the run always ends at a
// wall). The first wall the character runs into ends the run: its step is reported to the
// finish and the player dies there.
//
// The step calls Setup once when the finish builds its steps. Contacts come from colliders
// tagged "Bullet" (their Bullet is read and given back to the bullet pool) and "Player"; other
// tags are ignored.
//
// Ownership: the money and the first fracture piece are children of the wall until it bursts;
// then they are detached into the scene and stay there. The tuning record and the feedback
// services are assets that outlive the wall.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/bullet.h"
#include "game/game_configs.h"
#include "game/money.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class FinishStep;

class FinishWall final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "FinishWall";
  // Colour bands of the finish: every brick colour list needs one entry per band.
  static constexpr int kColorBands = 4;

  template <class B>
  static void Reflect(B& b) {
    b.Field("punchDuration", &FinishWall::punchDuration);
    b.Field("punchValue", &FinishWall::punchValue);
    b.Field("punchEase", &FinishWall::punchEase);
    b.Field("configs", &FinishWall::configs);
    b.Field("hapticFeedback", &FinishWall::hapticFeedback);
    b.Field("cameraFeedback", &FinishWall::cameraFeedback);
    b.Field("money", &FinishWall::money);
    b.Field("countText", &FinishWall::countText);
    b.Field("modelRenderers", &FinishWall::modelRenderers);
    b.Field("fractureParticles", &FinishWall::fractureParticles);
    b.Field("brick01Materials", &FinishWall::brick01Materials);
    b.Field("brick02Materials", &FinishWall::brick02Materials);
    b.Method("Immortal", &FinishWall::Immortal);
    b.Method("Explosion", &FinishWall::Explosion);
    b.Method("PlayPunch", &FinishWall::PlayPunch);
  }

  // Authored in content. Every reference may be empty: a missing display is not shown, a missing
  // service gives no feedback, a wall without money bursts into bricks only, and without configs
  // the money falls in the tuning's default time. CheckContent says what a wall lacks.
  float punchDuration = 0.15f;
  Engine::Vector3 punchValue{0.2f, 0.2f, 0};
  Engine::Ease punchEase = Engine::Ease::Linear;
  GameConfigs* configs = nullptr;  // moneyMovementDuration
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::Utilities::CameraFeedback* cameraFeedback = nullptr;
  Engine::Ref<Money> money;  // inactive inside the wall until it bursts
  Engine::Ref<Engine::WorldText> countText;
  // The brick model's two colour slots: entry 0 takes the first brick colour, entry 1 the second.
  std::vector<Engine::Ref<Engine::MeshRenderer>> modelRenderers;
  // The burst: entry 0 is detached and shown when the wall bursts; entries 0 and 1 take the
  // first and second brick colour.
  std::vector<Engine::Ref<Engine::MeshRenderer>> fractureParticles;
  std::vector<Engine::Color> brick01Materials;  // per colour band
  std::vector<Engine::Color> brick02Materials;  // per colour band

  // Working state.
  Engine::Ref<FinishStep> step;  // the step this wall belongs to
  float value = 0;               // the remaining number
  Engine::Ref<Bullet> bullet;    // the bullet of the hit being handled
  Engine::Tween punchTween;      // the running punch, kept so that the next one can kill it
  bool isImmortal = false;       // never bursts

  // Reports at load what the wall's content lacks; the wall works with what it has.
  void CheckContent(Engine::ContentCheck& check) const;

  // Belongs to `owner`, starts at `count` and takes the brick colours of band `colorIndex`.
  void Setup(FinishStep& owner, float count, int colorIndex);
  void Immortal() { isImmortal = true; }
  void OnTriggerEnter(Engine::Collider& other) override;
  // Bursts: the first fracture piece is detached and shown, the wall-crush sound plays, the
  // money is detached, shown and falls to the ground, and the wall goes inactive.
  void Explosion();
  // Scale punch of the wall; a punch still running is dropped and the scale reset first.
  void PlayPunch();

  float Value() const { return value; }
  bool IsImmortal() const { return isImmortal; }

 private:
  void OnBulletHit(Bullet& hit);
  void OnPlayerContact();
  void UpdateCountText();

  Engine::Tween moneyFall;
};

}  // namespace GameAssets::Scripts
