#pragma once
// Pipe: a soft tube lying along the road with a row of balls inside and its remaining capacity
// on its head. Every bullet that hits it is swallowed: the capacity drops by the bullet's power
// (never below 0) and a bulge runs down the tube from the head as far as the pipe is now full.
// The bulge pushes the balls it passes outward, and throws the ones it passes closely out of
// the tube in an arc; each thrown ball lands beside the tube, then flies up to the evolve bar
// and raises the gun's evolve level by an equal share of the pipe's capacity. A full pipe
// still swallows bullets and sends full-length bulges.
//
// The level root calls Init once after the level has loaded. The bulges are the deformers of
// the tube mesh: a free deformer is an inactive one, and a hit that finds none still counts.
//
// A ball is thrown at most once and counted at most once, so the balls of one pipe raise the
// evolve level by the pipe's starting capacity in all. Both hold at any frame rate: a bulge
// that moves further than the throw tolerance in one frame still throws every ball it passed,
// and a flying ball that would overshoot the bar this frame is caught.

#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/deformable_mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/spherify_deformer.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/streams/subscription.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/bullet.h"
#include "game/game_configs.h"
#include "game/upgrade_configs.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class Pipe final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Pipe";
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &Pipe::value);
    b.Field("objectForce", &Pipe::objectForce);
    b.Field("objectDownForce", &Pipe::objectDownForce);
    b.Field("deformStartPoint", &Pipe::deformStartPoint);
    b.Field("deformEndPoint", &Pipe::deformEndPoint);
    b.Field("deformSpeed", &Pipe::deformSpeed);
    b.Field("deformForce", &Pipe::deformForce);
    b.Field("upwardsModifier", &Pipe::upwardsModifier);
    b.Field("explosionPower", &Pipe::explosionPower);
    b.Field("deformDestroyDuration", &Pipe::deformDestroyDuration);
    b.Field("throwTolerance", &Pipe::throwTolerance);
    b.Field("throwForce", &Pipe::throwForce);
    b.Field("throwOffset", &Pipe::throwOffset);
    b.Field("throwDelay", &Pipe::throwDelay);
    b.Field("wallPunchDuration", &Pipe::wallPunchDuration);
    b.Field("punchValue", &Pipe::punchValue);
    b.Field("punchEase", &Pipe::punchEase);
    b.Field("screenMoveOffset", &Pipe::screenMoveOffset);
    b.Field("rotateDirection", &Pipe::rotateDirection);
    b.Field("rotateForce", &Pipe::rotateForce);
    b.Field("moveDelay", &Pipe::moveDelay);
    b.Field("configs", &Pipe::configs);
    b.Field("upgradeConfigs", &Pipe::upgradeConfigs);
    b.Field("hapticFeedback", &Pipe::hapticFeedback);
    b.Field("cameraFeedback", &Pipe::cameraFeedback);
    b.Field("valueText", &Pipe::valueText);
    b.Field("headRoot", &Pipe::headRoot);
    b.Field("deformable", &Pipe::deformable);
    b.Field("deformers", &Pipe::deformers);
    b.Field("objects", &Pipe::objects);
    b.Field("objectRenderers", &Pipe::objectRenderers);
    b.Method("Init", &Pipe::Init);
    b.Method("MoveDeform", &Pipe::MoveDeform);
    b.Method("JumpBall", &Pipe::JumpBall);
    b.Method("MoveObjects", &Pipe::MoveObjects);
    b.Method("PlayPunch", &Pipe::PlayPunch);
    b.Method("ChangeMaterials", &Pipe::ChangeMaterials);
  }

  // Authored in content.
  float value = 10;                // remaining capacity, shown on the head; the start is authored
  float objectForce = 38;          // speed of a ball flying to the evolve bar, units per second
  float objectDownForce = 12;      // downward drift of a flying ball, units per second
  float deformStartPoint = -0.4f;  // local z where every bulge starts
  float deformEndPoint = -10.5f;   // local z a bulge reaches when the pipe is full
  float deformSpeed = 1.4f;        // bulge progress per second, share of start..end
  float deformForce = 1.65f;       // a ball at the bulge is pushed out by this in local x and y
  float upwardsModifier = 5.5f;    // factor on the arc height of a thrown ball
  float explosionPower = 2;        // sideways throw distance per unit of the ball's height
  float deformDestroyDuration = 0.3f;    // a pushed ball settles back, a spent bulge shrinks
  float throwTolerance = 0.16f;          // a ball this close in z to a passing bulge is thrown out
  float throwForce = 0.1f;               // seconds of flight per unit of a throw's chord
  Engine::Vector3 throwOffset{0, 0, 0};  // added to the landing point; its y is the landing height
  float throwDelay = 0.03f;         // seconds from a bulge touching a ball to the ball reacting
  float wallPunchDuration = 0.15f;  // the head's punch
  Engine::Vector3 punchValue{0.2f, 0.2f, 0};
  Engine::Ease punchEase = Engine::Ease::Linear;
  Engine::Vector3 screenMoveOffset{0, 0, 5};  // added to the bar's screen point; z: distance ahead
  Engine::Vector3 rotateDirection{1, 0, 1};   // spin axis of a flying ball, world axes
  float rotateForce = 5;                      // spin, degrees per second along that axis
  float moveDelay = 0.125f;                   // pause after a ball lands before it flies to the bar
  GameConfigs* configs = nullptr;             // pipeMaterials, for ChangeMaterials
  UpgradeConfigs* upgradeConfigs = nullptr;   // its ExtraPipeValue raises the capacity at Init
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::Utilities::CameraFeedback* cameraFeedback = nullptr;
  Engine::Ref<Engine::WorldText> valueText;        // shows value
  Engine::Ref<Engine::Transform> headRoot;         // punched on every hit
  Engine::Ref<Engine::DeformableMesh> deformable;  // the tube the bulges bend; enabled at Init
  std::vector<Engine::Ref<Engine::SpherifyDeformer>> deformers;    // the bulges; inactive is free
  std::vector<Engine::Ref<Engine::Transform>> objects;             // the balls, in order
  std::vector<Engine::Ref<Engine::MeshRenderer>> objectRenderers;  // their renderers, same order

  // Working state.
  Engine::Ref<Bullet> bullet;  // the last bullet that hit; empty until the first hit
  // The per-frame mover of thrown balls, subscribed at Init so that the first hit in play does
  // not grow the world's list of per-frame callbacks; it moves nothing until `flying`.
  Engine::Subscription disposable;
  bool flying = false;
  Engine::Ref<Engine::Camera> camera;  // the main camera, found at the first flight
  int length = 0;                      // number of balls
  float startValue = 0;                // value right after Init, boost included
  float perValue = 0;                  // evolve level each ball gives: startValue / length
  float amount = 0;                    // what the pipe took of the last bullet's power
  Engine::Vector3 direction{0};        // the ball being moved: its way to worldPos
  Engine::Vector3 worldPos{0};         // this frame's world target of the flying balls
  Engine::Tween punchTween;
  Engine::Ref<Engine::Transform> point;         // the evolve bar's target point, on the screen UI
  std::vector<Engine::Tween> tweens;            // per ball: its pending or running settle-back
  std::vector<bool> throwedObjects;             // per ball: thrown out already
  std::vector<bool> movementObjects;            // per ball: flying to the evolve bar
  std::vector<Engine::Vector3> firstPositions;  // per ball: local position at Init
  std::vector<float> bulgeZ;                    // per deformer: where its bulge stood last step

  // Once, after the level has loaded: adds the capacity boost, shares the capacity over the
  // balls, shows it, enables the tube and records where the balls rest. A pipe without capacity
  // or balls still takes bullets but gives no evolve level, and one without its parts skips them.
  void Init();
  // At load: a capacity of 0 or less, no balls, and each part content left empty.
  void CheckContent(Engine::ContentCheck& check) const;
  // Starts one bulge that runs to `target` (0..1) of the way from deformStartPoint to
  // deformEndPoint at deformSpeed, then shrinks away; without a free deformer nothing happens.
  void MoveDeform(float target);
  // Throws ball `index` out of the tube in an arc to beside it; after landing and moveDelay it
  // flies to the evolve bar. Indices outside the balls are ignored.
  void JumpBall(int index);
  // Starts the per-frame mover of the balls flying to the evolve bar (subscribing it when Init
  // has not).
  void MoveObjects();
  // Punches the head's scale; a punch still running is dropped and the scale reset first.
  void PlayPunch();
  // Authoring: colours the balls from configs->pipeMaterials, taking the next colour at every
  // ball whose index is a multiple of `step` (0: only the first ball, -1: every ball); the
  // others keep the colour last taken. Past the end of the list the last colour repeats.
  void ChangeMaterials(int step);

  // A bullet entering the pipe's trigger is swallowed; other tags are ignored.
  void OnTriggerEnter(Engine::Collider& other) override;

  // The part of the way a bulge would run for the current fill: 1 - value / startValue
  // (1 for a pipe without capacity).
  float FilledFraction() const;

 private:
  void BulgeStep(size_t deformerIndex, float progress);
  void MoveStep();
  void Settle(size_t index);
  void CatchBall(size_t index);
  // Where the balls fly this frame: the bar's point on the screen, through the main camera.
  // False without a bar point or a camera.
  bool FlightTarget(Engine::Vector3& target);
  // The evolve bar's catch effect at a ball's arrival, through the HUD's effect spawner (none
  // in a scene without a HUD).
  void SpawnBulletCatchFX(const Engine::Vector3& position);
  void ShowValue();
};

}  // namespace GameAssets::Scripts
