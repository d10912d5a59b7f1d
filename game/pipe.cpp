/*
 * Turns bullet hits into evolve level by passing each ball through a chain of timed stages. A hit
 * lowers the capacity and starts a tween whose callback, BulgeStep, pushes and throws the balls
 * along the way; JumpBall then carries a thrown ball through its arc, and MoveStep flies it on
 * until CatchBall pays out its share. Two flags per ball hand it over: throwedObjects takes it
 * away from the bulges, movementObjects gives it to MoveStep. Init has to come first, because it
 * sizes the per-ball lists that these stages index.
 */
#include "game/pipe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_projection.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/number_format.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
#include "game/ui/ui_hud_spawner.h"

namespace GameAssets::Scripts {
namespace {

// A bulge moves balls within this many units of its centre along the tube.
constexpr float kPushReach = 1;
// A flying ball closer than this to its target has reached the evolve bar.
constexpr float kCatchDistance = 0.5f;
// Below this a ball has no way left to go.
constexpr float kNoDirection = 1e-5f;
// The scale a spent bulge shrinks to before it is freed, and a landed ball flies with.
constexpr float kSpentBulgeScale = 0.1f;
constexpr float kFlyingBallScale = 0.35f;
constexpr float kFlyingBallScaleDuration = 1;
// One throw sound for every this many balls.
constexpr int kBallsPerThrowSound = 8;

const Engine::Vector3 kForward{0, 0, 1};

// The distance from z to the stretch a bulge covered between two steps.
float DistanceToStretch(float z, float from, float to) {
  // A bulge may run towards smaller z, as with the default end points, so the two ends are sorted
  // first. For a step from -2 to -3, a ball at -2.5 gives 0 and one at -3.1 gives 0.1.
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  if (z < lo) return lo - z;
  if (z > hi) return z - hi;
  return 0;
}

}  // namespace

void Pipe::Init() {
  // The boost is added before startValue is taken, so both the fill fraction and the share per
  // ball count it. An authored 10 with a boost of 2 over 24 balls gives 0.5 per ball.
  if (upgradeConfigs) value += upgradeConfigs->ExtraPipeValue();
  startValue = value;
  length = static_cast<int>(objects.size());
  // A pipe without capacity or without balls gives nothing: its share per ball is 0, never a
  // division by nothing or a negative evolve level.
  perValue = (length > 0 && startValue > 0) ? startValue / static_cast<float>(length) : 0.0f;
  ShowValue();
  flying = false;
  // A second live subscription would run MoveStep twice a frame and fly the balls at double speed,
  // hence the test here and in MoveObjects.
  if (!disposable.IsActive())
    disposable = GetWorld().EveryUpdate().Subscribe([this] { MoveStep(); });
  if (Engine::DeformableMesh* mesh = deformable.Get()) mesh->SetEnabled(true);

  const auto count = static_cast<size_t>(length);
  // These lists share their index with objects. The loops in BulgeStep and MoveStep also stop at
  // the end of their flag list, so before Init they touch no ball.
  tweens.assign(count, Engine::Tween());
  throwedObjects.assign(count, false);
  movementObjects.assign(count, false);
  firstPositions.assign(count, Engine::Vector3(0));
  bulgeZ.assign(deformers.size(), deformStartPoint);

  // The bar's point is looked up only here. If the bar does not exist yet, point stays empty and
  // landed balls are counted where they lie.
  if (const UI::EvolveProgress* bar = UI::EvolveProgress::Instance()) point = bar->Point();
  for (size_t i = 0; i < count; ++i)
    if (const Engine::Transform* ball = objects[i].Get()) firstPositions[i] = ball->LocalPosition();
}

void Pipe::CheckContent(Engine::ContentCheck& check) const {
  // Written as a negated comparison so that a value that is not a number is reported too.
  if (!(value > 0))
    check.Warning("value", "a capacity of " + NumberFormat::Current().General(value),
                  "it still swallows bullets but gives no evolve level");
  if (objects.empty()) check.Warning("objects", "no balls", "it gives no evolve level");
  if (std::any_of(objects.begin(), objects.end(), [](const auto& ball) { return !ball; }))
    check.Warning("objects", "an empty ball", "that ball is skipped");
  if (!deformable) check.Warning("deformable", "no deformable", "the tube does not bend");
  if (deformers.empty() ||
      std::any_of(deformers.begin(), deformers.end(), [](const auto& d) { return !d; }))
    check.Warning("deformers", "no deformer in a slot", "no bulge runs there");
  if (!valueText) check.Warning("valueText", "no valueText", "the capacity is not shown");
  if (!headRoot) check.Warning("headRoot", "no headRoot", "the head is not punched");
  if (!upgradeConfigs) check.Warning("upgradeConfigs", "no upgradeConfigs", "no capacity boost");
}

void Pipe::ShowValue() {
  if (valueText) valueText->SetText(NumberFormat::Current().General(value));
}

float Pipe::FilledFraction() const {
  if (!(startValue > 0)) return 1;
  // With a start of 10 and 4 left this gives 0.6; an emptied capacity gives 1.
  return 1 - (1 / startValue) * value;
}

void Pipe::OnTriggerEnter(Engine::Collider& other) {
  Engine::SceneObject& object = other.GetSceneObject();
  if (!object.CompareTag("Bullet")) return;
  Bullet* hit = object.GetComponent<Bullet>();
  // Stays 1 when the capacity is already used up, so such a hit sends a bulge the whole way.
  float target = 1;
  if (value > 0) {
    // Repeating this call does no harm: MoveObjects only sets a flag and subscribes when nothing
    // is subscribed.
    if (!bullet) MoveObjects();
    bullet = hit;
    // The clamp keeps the capacity from dropping below 0 or being refilled by a negative power: a
    // bullet of 5 against a remaining 3 takes 3. The power is read before the bullet is destroyed.
    // An object with the tag but no Bullet component takes nothing, yet still causes a bulge and
    // the feedback.
    amount = hit ? std::clamp(hit->Value(), 0.0f, value) : 0.0f;
    if (hit) hit->Destroy();
    value -= amount;
    ShowValue();
    target = FilledFraction();
  } else if (hit) {
    hit->Destroy();
  }
  MoveDeform(target);
  if (hapticFeedback) hapticFeedback->Haptic(Framework::Utilities::HapticKind::HeavyImpact);
  if (cameraFeedback) cameraFeedback->Shake(Framework::Utilities::ShakeTypes::Medium);
  if (SFXPlayer* sound = SFXPlayer::Instance()) sound->PlayCrush();
  PlayPunch();
}

void Pipe::MoveDeform(float target) {
  size_t index = deformers.size();
  for (size_t i = 0; i < deformers.size(); ++i) {
    const Engine::SpherifyDeformer* d = deformers[i].Get();
    // Activity doubles as the reservation: a deformer counts as taken from SetActive(true) below
    // until its shrink has ended.
    if (d && !d->GetSceneObject().ActiveSelf()) {
      index = i;
      break;
    }
  }
  if (index == deformers.size()) return;
  Engine::SpherifyDeformer& deformer = *deformers[index];
  Engine::Transform& bulgeTransform = deformer.GetTransform();
  deformer.GetSceneObject().SetActive(true);
  // A reused deformer still has the shrunken scale and the end position of its last run, so both
  // are reset.
  bulgeTransform.SetLocalScale(Engine::Vector3(1));
  bulgeTransform.SetLocalPosition(kForward * deformStartPoint);
  // Without this reset the first step would measure from where the slot's previous bulge ended,
  // and would throw every ball between there and the start.
  if (index < bulgeZ.size()) bulgeZ[index] = deformStartPoint;

  // The callbacks can outlive the pipe or the deformer, so they hold references and look them up
  // again on each call.
  const Engine::Ref<Pipe> self(this);
  const Engine::Ref<Engine::SpherifyDeformer> bulge(&deformer);
  const float shrink = deformDestroyDuration;
  // The tween's value is progress along the tube, not time. At the default speed of 1.4 per second
  // a target of 0.6 takes about 0.43 seconds and ends at z = -0.4 + 0.6 * -10.1 = -6.46.
  Engine::Tweens::Float(0, target, deformSpeed,
                        [self, index](float progress) {
                          if (Pipe* pipe = self.Get()) pipe->BulgeStep(index, progress);
                        })
      .SetSpeedBased()
      .SetEase(Engine::Ease::Linear)
      .SetLink(bulgeTransform)
      .OnComplete([bulge, shrink] {
        Engine::SpherifyDeformer* spent = bulge.Get();
        if (!spent) return;
        // The deformer is switched off only after shrinking, so a new hit cannot take it while it
        // is still visibly fading.
        Engine::Tweens::Scale(spent->GetTransform(), kSpentBulgeScale, shrink).OnComplete([bulge] {
          if (Engine::SpherifyDeformer* d = bulge.Get()) d->GetSceneObject().SetActive(false);
        });
      });
}

void Pipe::BulgeStep(size_t deformerIndex, float progress) {
  const float z =
      deformStartPoint + Engine::Clamp01(progress) * (deformEndPoint - deformStartPoint);
  // The bulge may have passed a ball between two frames; where it stood last step counts too.
  const float last = deformerIndex < bulgeZ.size() ? bulgeZ[deformerIndex] : z;
  const Engine::Ref<Pipe> self(this);
  for (size_t i = 0; i < objects.size() && i < throwedObjects.size(); ++i) {
    // A thrown ball belongs to its arc from now on; pushing it again would fight the tween that
    // moves it.
    if (throwedObjects[i]) continue;
    Engine::Transform* ball = objects[i].Get();
    if (!ball) continue;
    const float d = std::fabs(z - ball->LocalPosition().z);
    if (d <= kPushReach) {
      const Engine::Vector3 rest = firstPositions[i];
      const Engine::Vector3 pushed(rest.x * deformForce, rest.y * deformForce, rest.z);
      // The push fades linearly with distance and is computed from the rest position, so repeated
      // steps do not add up. For a rest x of 0.4 and a force of 1.65, the ball sits at 0.66 when d
      // is 0, at 0.53 when d is 0.5 and at 0.4 when d is 1.
      ball->SetLocalPosition(pushed + (rest - pushed) * d);
      // Each step within reach restarts the delay, so the ball settles only once the bulge has
      // left it alone for throwDelay seconds.
      tweens[i].Kill();
      tweens[i] = Engine::Tweens::DelayedCall(throwDelay, [self, i] {
                    if (Pipe* pipe = self.Get()) pipe->Settle(i);
                  }).SetLink(*ball);
    }
    if (DistanceToStretch(ball->LocalPosition().z, last, z) < throwTolerance) {
      // The pending settle is dropped, or it would pull the ball back to its rest during the
      // throw. The flag is set now rather than in JumpBall, so that no bulge can schedule a second
      // throw during the delay.
      tweens[i].Kill();
      throwedObjects[i] = true;
      const int index = static_cast<int>(i);
      Engine::Tweens::DelayedCall(throwDelay, [self, index] {
        if (Pipe* pipe = self.Get()) pipe->JumpBall(index);
      }).SetLink(*ball);
    }
  }
  // Stored after the loop, because every ball must be tested against the same stretch.
  if (deformerIndex < bulgeZ.size()) bulgeZ[deformerIndex] = z;
  if (deformerIndex < deformers.size())
    if (Engine::SpherifyDeformer* deformer = deformers[deformerIndex].Get())
      deformer->GetTransform().SetLocalPosition(kForward * z);
}

void Pipe::Settle(size_t index) {
  if (index >= tweens.size() || index >= objects.size()) return;
  Engine::Transform* ball = objects[index].Get();
  tweens[index].Kill();
  if (!ball) return;
  // Kept in the ball's own slot so that the next bulge to touch it can stop the move halfway.
  tweens[index] = Engine::Tweens::LocalMove(*ball, firstPositions[index], deformDestroyDuration)
                      .SetEase(Engine::Ease::Linear);
}

void Pipe::JumpBall(int index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return;
  Engine::Transform* ball = objects[static_cast<size_t>(index)].Get();
  if (!ball) return;
  const float lx = ball->LocalPosition().x;
  const Engine::Vector3 start = ball->Position();
  // The sign comes from the ball's local x, but the offset is applied along world x. At height 1
  // and power 2, a ball with positive local x lands 2 units towards negative x, and the others
  // land 2 units the other way.
  const float side = lx > 0 ? -explosionPower : explosionPower;
  const Engine::Vector3 end(start.x + start.y * side + throwOffset.x, throwOffset.y,
                            start.z + throwOffset.z);
  // Only the height of the control point is raised. From height 1 down to 0 the middle is 0.5 and
  // the control point 2.75, so halfway through the ball is at 0.25 * 1 + 0.5 * 2.75 = 1.625.
  const Engine::Vector3 middle = (start + end) * 0.5f;
  const Engine::Vector3 control(middle.x, upwardsModifier * middle.y, middle.z);
  if (index % kBallsPerThrowSound == 0)
    if (SFXPlayer* sound = SFXPlayer::Instance()) sound->PlayThrow();

  const Engine::Ref<Pipe> self(this);
  const Engine::Ref<Engine::Transform> thrown(ball);
  const auto slot = static_cast<size_t>(index);
  // The duration grows with the chord, so long and short throws look equally fast: a chord of 2
  // units takes 0.2 seconds at the default throwForce.
  Engine::Tweens::Float(0, 1, glm::length(end - start) * throwForce,
                        [thrown, start, end, control](float t) {
                          if (Engine::Transform* b = thrown.Get())
                            b->SetPosition(GameFunc::QuadraticBezierPoint(start, end, control, t));
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*ball)
      .OnComplete([self, thrown, slot] {
        const Pipe* pipe = self.Get();
        Engine::Transform* b = thrown.Get();
        if (!pipe || !b) return;
        Engine::Tweens::DelayedCall(pipe->moveDelay, [self, thrown, slot] {
          Pipe* p = self.Get();
          Engine::Transform* landed = thrown.Get();
          if (!p || !landed || slot >= p->movementObjects.size()) return;
          // Setting the flag is the whole handover: MoveStep picks the ball up on its next run,
          // and the shrink plays while the ball is already flying.
          p->movementObjects[slot] = true;
          Engine::Tweens::Scale(*landed, kFlyingBallScale, kFlyingBallScaleDuration);
        }).SetLink(*b);
      });
}

void Pipe::MoveObjects() {
  flying = true;
  if (!disposable.IsActive())
    disposable = GetWorld().EveryUpdate().Subscribe([this] { MoveStep(); });
}

bool Pipe::FlightTarget(Engine::Vector3& target) {
  const Engine::Transform* bar = point.Get();
  Engine::World& world = GetWorld();
  // Kept, so that a frame of flying balls does not search the world for the camera.
  if (!camera) camera = Engine::Camera::Main(world);
  if (!bar || !camera) return false;
  Engine::Vector3 screen = bar->Position();
  // For an interface element the pixel position is used and its depth dropped, which leaves the
  // depth to screenMoveOffset alone.
  if (const auto* rect = bar->GetSceneObject().GetComponent<Engine::RectTransform>()) {
    const Engine::Vector2 pixel = rect->ScreenPosition();
    screen = Engine::Vector3(pixel.x, pixel.y, 0);
  }
  target = Engine::UiWorldPointAt(world, *camera, screen + screenMoveOffset);
  return true;
}

void Pipe::MoveStep() {
  if (!flying) return;
  const float dt = GetWorld().GetTime().deltaTime;
  // Worked out once per frame and shared by all balls, as the bar's world point shifts with the
  // camera.
  const bool hasTarget = FlightTarget(worldPos);
  for (size_t i = 0; i < objects.size() && i < movementObjects.size(); ++i) {
    if (!movementObjects[i]) continue;
    Engine::Transform* ball = objects[i].Get();
    if (!ball || !ball->GetSceneObject().ActiveInHierarchy()) continue;
    // Without the bar on the screen there is nowhere to fly: the ball counts where it is.
    if (!hasTarget) {
      CatchBall(i);
      continue;
    }
    const Engine::Vector3 toTarget = worldPos - ball->Position();
    const float distance = glm::length(toTarget);
    // At 60 frames per second the default speed gives about 0.63 units, so a ball 1.1 units away,
    // with 0.6 left to the catch distance, is caught in this frame.
    const float travel = objectForce * dt;
    // A ball that reaches the catch distance within this frame's travel is caught now, so a
    // long frame never carries it past the bar and back.
    if (travel >= distance - kCatchDistance) {
      CatchBall(i);
      continue;
    }
    direction = distance > kNoDirection ? toTarget / distance : Engine::Vector3(0);
    Engine::Vector3 position = ball->Position() + direction * travel;
    // A constant drift, not an acceleration. Its default of 12 stays well below the flight speed
    // of 38, so a ball still closes in on a target above it.
    position += Engine::Vector3(0, -1, 0) * objectDownForce * dt;
    ball->SetPosition(position);
    ball->SetRotation(Engine::Euler(rotateDirection * rotateForce * dt) * ball->Rotation());
    // The test above ignores the downward drift, which can bring the ball within reach after all.
    if (glm::length(worldPos - position) < kCatchDistance) CatchBall(i);
  }
}

void Pipe::CatchBall(size_t index) {
  Engine::Transform* ball = objects[index].Get();
  // Cleared before anything else so that the ball pays out once. The callers guarantee a valid
  // index.
  movementObjects[index] = false;
  if (!ball) return;
  ball->GetSceneObject().SetActive(false);
  // This can raise the evolve index and so start a gun swap within the same call.
  if (Player* player = Player::Instance()) player->IncreaseLevel(perValue);
  SpawnBulletCatchFX(ball->Position());
}

void Pipe::SpawnBulletCatchFX(const Engine::Vector3& position) {
  if (UIHudSpawner* spawner = UIHudSpawner::Instance()) spawner->SpawnBulletCatchFX(position);
}

void Pipe::PlayPunch() {
  Engine::Transform* head = headRoot.Get();
  // The old punch must stop before the scale is reset, or it would keep writing to the head.
  // Starting from 1 keeps quick hits from building on a half-swollen head.
  punchTween.Kill();
  if (!head) return;
  head->SetLocalScale(Engine::Vector3(1));
  const Engine::Ref<Engine::Transform> target(head);
  punchTween = Engine::Tweens::PunchScale(*head, punchValue, wallPunchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([target] {
                     if (Engine::Transform* t = target.Get()) t->SetLocalScale(Engine::Vector3(1));
                   });
}

void Pipe::ChangeMaterials(int step) {
  if (!configs) return;
  const auto& materials = configs->PipeMaterials();
  if (materials.empty()) return;
  int taken = -1;
  for (size_t i = 0; i < objectRenderers.size(); ++i) {
    const int index = static_cast<int>(i);
    // Zero is tested first because it cannot be a divisor. With a step of 3 and two colours, balls
    // 0 to 2 get the first colour and all later ones the second.
    const bool next = step == 0 ? index == 0 : (step == -1 || index % step == 0);
    // Counted before the renderer is checked, so a missing renderer does not shift the colours of
    // the balls after it.
    if (next) ++taken;
    if (taken < 0) continue;
    Engine::MeshRenderer* renderer = objectRenderers[i].Get();
    if (!renderer) continue;
    const auto held = std::min(static_cast<size_t>(taken), materials.size() - 1);
    renderer->color = materials[held];
  }
}

}  // namespace GameAssets::Scripts
