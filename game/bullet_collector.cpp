/*
 * Gathers the crates that reach a collector and hands their numbers to the player. Collectors form
 * a chain: the first one watches the player from Init on, and each one that finishes starts the
 * watch of the next, or calls the finish line if there is none. Crates enter through AddBullet and
 * take a place with GetPointPosition. When the player arrives, Play sends them off and Complete
 * adds their values after a delay.
 */
#include "game/bullet_collector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "game/bullet.h"
#include "game/bullet_choice.h"
#include "game/player.h"

namespace GameAssets::Scripts {
namespace {

using Framework::Utilities::HapticKind;

// The collection starts this far before the collector's z.
constexpr float kArrivalMargin = 0.5f;
// Each crate after the first flies this much longer than the one before it.
constexpr float kFlightStagger = 0.3f;
constexpr float kFadeDuration = 1;

}  // namespace

void BulletCollector::CheckContent(Engine::ContentCheck& check) const {
  // The same test as in Play, which then uses 0 in place of the duration.
  if (!(std::isfinite(duration) && duration > 0))
    check.Warning("duration", fmt::format("a duration of {}", duration),
                  "the numbers are added on the next frame");
  if (!hapticFeedback) check.Warning("hapticFeedback", "no hapticFeedback", "no vibration");
  if (!renderer) check.Warning("renderer", "no renderer", "the collector does not fade");
  if (!onCollectorEnter)
    check.Warning("onCollectorEnter", "no onCollectorEnter", "the character does not slow down");
  if (!onCollectorExit)
    check.Warning("onCollectorExit", "no onCollectorExit", "the character is not released");
  if (points.empty()) check.Warning("points", "no points", "crates rest on the collector itself");
  if (std::any_of(points.begin(), points.end(), [](const auto& point) { return !point; }))
    check.Warning("points", "an empty entry in points", "it is skipped");
}

// Only the first collector starts watching here; the others wait for ArmNext of the one before. A
// collector that followed itself would arm its own watch again with its crates still listed, and
// count them again.
void BulletCollector::Init(bool firstCollector, BulletCollector* next) {
  TRACER_ASSERT(next != this, "BulletCollector: a collector cannot follow itself");
  nextCollector = next;
  if (firstCollector) CheckPlayer();
}

void BulletCollector::SetFinishLine(std::function<void()> armFinish) {
  finishLine = std::move(armFinish);
}

// A collector at z 100 starts once the player's z is above 99.5. A player already beyond that line
// when the watch starts sets it off on the next update.
void BulletCollector::CheckPlayer() {
  disposable.Dispose();
  disposable = GetWorld().EveryUpdate().Subscribe([this] {
    const Player* player = Player::Instance();
    if (!player ||
        player->GetTransform().Position().z <= GetTransform().Position().z - kArrivalMargin)
      return;
    disposable.Dispose();
    Play();
  });
}

void BulletCollector::Play() {
  // Crates destroyed on the way are dropped.
  std::erase_if(choices, [](const Engine::Ref<BulletChoice>& crate) { return !crate; });
  // With nothing gathered, neither the enter nor the exit event is raised, so the character is not
  // slowed, and the chain moves on at once.
  if (choices.empty()) {
    HideRenderer();
    ArmNext();
    return;
  }
  if (onCollectorEnter) onCollectorEnter->Raise();
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::MediumImpact);
  HideRenderer();
  const float first = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  // With a duration of 1, three crates fly for 1, 1.3 and 1.6 seconds. Complete runs after the
  // first of these times, while the later crates are still in the air.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (BulletChoice* crate = choices[i].Get())
      crate->MoveToGun(first + kFlightStagger * static_cast<float>(i));
  Engine::Ref<BulletCollector> self(this);
  Engine::Tweens::DelayedCall(first, [self] {
    if (BulletCollector* collector = self.Get()) collector->Complete();
  });
}

// Adds the values of all listed crates in one go. A crate that has reached the gun is inactive but
// still there, so its value can be read. Without a player nothing is added, yet the exit event and
// the next collector still follow.
void BulletCollector::Complete() {
  if (Player* player = Player::Instance())
    for (const auto& ref : choices)
      if (const BulletChoice* crate = ref.Get()) player->AddBullet(crate->Value());
  if (onCollectorExit) onCollectorExit->Raise();
  ArmNext();
}

// A next collector takes precedence; finishLine is called only by a collector that has none.
void BulletCollector::ArmNext() {
  done = true;
  if (BulletCollector* next = nextCollector.Get()) {
    next->CheckPlayer();
  } else if (finishLine) {
    finishLine();
  }
}

// A crate already listed is not added again, or Complete would count its value twice.
void BulletCollector::AddBullet(BulletChoice& crate) {
  const Engine::Ref<BulletChoice> ref(&crate);
  if (std::find(choices.begin(), choices.end(), ref) == choices.end()) choices.push_back(ref);
}

// Not a plain getter: it deactivates the point it returns, which marks it as taken. With three
// points, the fourth call returns the collector's own position.
Engine::Vector3 BulletCollector::GetPointPosition() {
  for (const auto& ref : points) {
    Engine::SceneObject* point = ref.Get();
    if (!point || !point->ActiveSelf()) continue;
    point->SetActive(false);
    return point->GetTransform().Position();
  }
  return GetTransform().Position();
}

// Both colours share red, green and blue, so only alpha changes: from 1 it is 0.75 after a quarter
// of the fade. The start is the current colour, so a repeated call goes on from there without a
// jump.
void BulletCollector::HideRenderer() {
  Engine::MeshRenderer* body = renderer.Get();
  if (!body) return;
  const Engine::Color first = body->color;
  Engine::Color second = first;
  second.a = 0;
  Engine::Ref<Engine::MeshRenderer> target(body);
  fadeTween.Kill();
  fadeTween = Engine::Tweens::Float(0, 1, kFadeDuration,
                                    [target, first, second](float t) {
                                      Engine::MeshRenderer* r = target.Get();
                                      if (!r) return;
                                      const float s = Engine::Clamp01(t);
                                      r->color = Engine::Color{first.r + (second.r - first.r) * s,
                                                               first.g + (second.g - first.g) * s,
                                                               first.b + (second.b - first.b) * s,
                                                               first.a + (second.a - first.a) * s};
                                    })
                  .SetEase(Engine::Ease::Linear)
                  .SetLink(GetTransform());
}

// A bullet that reaches the collector goes back to the pool; its power is not used.
void BulletCollector::OnTriggerEnter(Engine::Collider& other) {
  const Engine::SceneObject& object = other.GetSceneObject();
  if (!object.CompareTag("Bullet")) return;
  if (Bullet* hit = object.GetComponent<Bullet>()) hit->Destroy();
}

}  // namespace GameAssets::Scripts
