#include "game/ui/ui_currency_movement.h"

#include <cmath>
#include <string>

#include "engine/core/camera_projection.h"
#include "engine/data/content_check.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"

namespace AppAssets::Scripts {
namespace {

void PlaceOnScreen(Engine::SceneObject& object, Engine::Vector2 pixel) {
  if (auto* rect = object.GetComponent<Engine::RectTransform>()) rect->SetScreenPosition(pixel);
}

}  // namespace

void UICurrencyMovement::Awake() {
  instance = this;
  Engine::World& world = GetSceneObject().GetWorld();
  camera = Engine::Camera::Main(world);
  coinsQueue.clear();
  head_ = 0;
  queued_ = 0;

  const Engine::SceneObject* coin = animatedCoinPrefab.Get();
  if (!coin || maxCoins < 1) return;

  coinsQueue.resize(static_cast<std::size_t>(maxCoins));
  for (int i = 0; i < maxCoins; ++i) {
    Engine::SceneObject& copy = world.Instantiate(*coin, &GetTransform());
    copy.SetActive(false);
    Enqueue(copy);
  }
}

void UICurrencyMovement::CheckContent(Engine::ContentCheck& check) const {
  if (!animatedCoinPrefab.Get())
    check.Warning("animatedCoinPrefab", "no coin template", "no coin flies");
  if (!target) check.Warning("target", "no counter to fly to", "no coin flies");
  if (maxCoins < 1)
    check.Warning("maxCoins", "maxCoins " + std::to_string(maxCoins) + " is below 1",
                  "no coin flies");
  if (!(minAnimDuration >= 0))
    check.Warning("minAnimDuration", "a flight time below 0", "such a coin lands at once");
  else if (!(maxAnimDuration >= minAnimDuration))
    check.Warning("maxAnimDuration", "a longest flight time below the shortest",
                  "a flight takes no less than no time");
}

void UICurrencyMovement::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void UICurrencyMovement::AddCurrency(const Engine::Vector3& collectedCoinPosition, int amount) {
  Animate(collectedCoinPosition, amount);
}

void UICurrencyMovement::Animate(const Engine::Vector3& collectedCoinPosition, int amount) {
  if (!target) return;
  for (int i = 0; i < amount; ++i) {
    // Coins land only in later tween updates, so once the queue is empty every further coin of
    // this call would be dropped as well.
    Engine::SceneObject* coin = Dequeue();
    if (!coin) return;
    coin->SetActive(true);
    const Engine::Vector2 start = ScreenPoint(collectedCoinPosition) + Engine::Vector2(0, 1);
    const float rx = Engine::Random::Range(-spread, spread);
    const float ry = Engine::Random::Range(-spread, spread);
    const Engine::Vector2 from = start + Engine::Vector2(rx, ry);
    PlaceOnScreen(*coin, from);

    // A range of negative times flies at once rather than backwards.
    float flight = Engine::Random::Range(minAnimDuration, maxAnimDuration);
    if (!(flight > 0)) flight = 0;
    const Engine::Vector2 to = target->ScreenPosition();
    Engine::Ref<UICurrencyMovement> self(this);
    Engine::Ref<Engine::SceneObject> flying(coin);
    // The easing may overshoot both ends (in-back does), so the path is not held to 0..1.
    Engine::Tweens::Float(0, 1, flight,
                          [flying, from, to](float t) {
                            if (Engine::SceneObject* c = flying.Get())
                              PlaceOnScreen(*c, from + (to - from) * t);
                          })
        .SetEase(easeType)
        .SetLink(coin->GetTransform())
        .OnComplete([self, flying] {
          Engine::SceneObject* c = flying.Get();
          if (!c) return;
          c->SetActive(false);
          if (UICurrencyMovement* movement = self.Get()) movement->Enqueue(*c);
        });
  }
}

void UICurrencyMovement::Enqueue(Engine::SceneObject& coin) {
  if (queued_ >= coinsQueue.size()) return;  // only the coins made here ever come back
  coinsQueue[(head_ + queued_) % coinsQueue.size()] = &coin;
  ++queued_;
}

Engine::SceneObject* UICurrencyMovement::Dequeue() {
  while (queued_ > 0) {
    Engine::SceneObject* coin = coinsQueue[head_].Get();
    head_ = (head_ + 1) % coinsQueue.size();
    --queued_;
    if (coin && !coin->IsDestroyed()) return coin;
  }
  return nullptr;
}

Engine::Vector2 UICurrencyMovement::ScreenPoint(const Engine::Vector3& position) {
  Engine::World& world = GetSceneObject().GetWorld();
  if (!camera) camera = Engine::Camera::Main(world);
  const Engine::Vector2 screen = Engine::UiSystem::ScreenOf(world).size;
  if (!camera) return screen * 0.5f;
  const Engine::Vector3 point = Engine::WorldToScreenPoint(*camera, position, screen);
  return {point.x, point.y};
}

}  // namespace AppAssets::Scripts
