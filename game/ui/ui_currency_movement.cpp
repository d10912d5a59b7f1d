/*
 * Runs a fixed pool of coins through a cycle: Awake fills the ring with every coin's number,
 * Animate takes one out, a tween feeds its progress to Fly, and Land hides the coin and puts the
 * number back. That number is the shared key, so coins[n] and flights[n] describe the same coin.
 * Until Awake has filled the ring, Animate ends at its first Dequeue.
 */
#include "game/ui/ui_currency_movement.h"

#include <cmath>
#include <string>

#include "engine/data/content_check.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_projection.h"

namespace AppAssets::Scripts {

void UICurrencyMovement::Awake() {
  instance = this;
  Engine::World& world = GetSceneObject().GetWorld();
  camera = Engine::Camera::Main(world);
  // Reset before the early return below, so a component without a template is left with an empty
  // ring and queued_ at 0.
  coins.clear();
  flights.clear();
  coinsQueue.clear();
  head_ = 0;
  queued_ = 0;

  const Engine::SceneObject* coin = animatedCoinPrefab.Get();
  if (!coin || maxCoins < 1) return;

  const auto count = static_cast<std::size_t>(maxCoins);
  coins.reserve(count);
  flights.resize(count);
  // The ring needs its full size before the loop, because Enqueue ignores numbers when there is no
  // slot for them.
  coinsQueue.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Engine::SceneObject& copy = world.Instantiate(*coin, &GetTransform());
    copy.SetActive(false);
    coins.emplace_back(copy);
    Enqueue(i);
  }
}

void UICurrencyMovement::CheckContent(Engine::ContentCheck& check) const {
  if (!animatedCoinPrefab.Get())
    check.Warning("animatedCoinPrefab", "no coin template", "no coin flies");
  if (!target) check.Warning("target", "no counter to fly to", "no coin flies");
  if (maxCoins < 1)
    check.Warning("maxCoins", "maxCoins " + std::to_string(maxCoins) + " is below 1",
                  "no coin flies");
  // Written as a negated comparison so that a NaN time is reported too.
  if (!(minAnimDuration >= 0))
    check.Warning("minAnimDuration", "a flight time below 0", "such a coin lands at once");
  else if (!(maxAnimDuration >= minAnimDuration))
    check.Warning("maxAnimDuration", "a longest flight time below the shortest",
                  "a flight takes no less than no time");
}

void UICurrencyMovement::OnDestroy() {
  // Another component may have taken over the instance in its own Awake; destroying this one must
  // not clear that.
  if (instance.Get() == this) instance = nullptr;
}

void UICurrencyMovement::AddCurrency(const Engine::Vector3& collectedCoinPosition, int amount) {
  Animate(collectedCoinPosition, amount);
}

void UICurrencyMovement::Animate(const Engine::Vector3& collectedCoinPosition, int amount) {
  if (!target) return;
  // An amount of 0 or less flies nothing; with 50 coins free, an amount of 60 flies 50 and drops
  // 10.
  for (int i = 0; i < amount; ++i) {
    // Coins land only in later tween updates, so once the queue is empty every further coin of
    // this call would be dropped as well.
    const std::size_t number = Dequeue();
    if (number == kNoCoin) return;
    // Used without a null test because Dequeue returns only numbers whose coin still exists.
    Engine::SceneObject* coin = coins[number].Get();
    coin->SetActive(true);
    const Engine::Vector2 start = ScreenPoint(collectedCoinPosition) + Engine::Vector2(0, 1);
    const float rx = Engine::Random::Range(-spread, spread);
    const float ry = Engine::Random::Range(-spread, spread);
    const Engine::Vector2 from = start + Engine::Vector2(rx, ry);
    Engine::PlaceOnScreen(*coin, from);

    // A range of negative times flies at once rather than backwards.
    float flight = Engine::Random::Range(minAnimDuration, maxAnimDuration);
    // The negated test also turns a NaN time into 0.
    if (!(flight > 0)) flight = 0;
    // Filled before the tween is made, since Fly reads this slot. No other flight is using it,
    // because a number returns to the ring only when its coin lands.
    flights[number] = CoinFlight{from, target->ScreenPosition()};
    const Engine::Ref<UICurrencyMovement> self(this);
    Engine::Tweens::Float(0, 1, flight,
                          [self, number](float t) {
                            if (UICurrencyMovement* movement = self.Get()) movement->Fly(number, t);
                          })
        .SetEase(easeType)
        .SetLink(coin->GetTransform())
        .OnComplete([self, number] {
          if (UICurrencyMovement* movement = self.Get()) movement->Land(number);
        });
  }
}

// The easing may overshoot both ends (in-back does), so the path is not held to 0..1.
void UICurrencyMovement::Fly(std::size_t number, float t) {
  if (number >= coins.size()) return;
  const CoinFlight& f = flights[number];
  // From x 100 to x 500, t = 0.5 gives 300 and t = -0.1 gives 60, a step away from the counter.
  if (Engine::SceneObject* coin = coins[number].Get())
    Engine::PlaceOnScreen(*coin, f.from + (f.to - f.from) * t);
}

void UICurrencyMovement::Land(std::size_t number) {
  if (number >= coins.size()) return;
  Engine::SceneObject* coin = coins[number].Get();
  // A coin that is gone is not queued again, so the pool shrinks by one.
  if (!coin) return;
  coin->SetActive(false);
  Enqueue(number);
}

void UICurrencyMovement::Enqueue(std::size_t number) {
  if (queued_ >= coinsQueue.size()) return;  // only the coins made here ever come back
  // With 5 slots, head_ at 3 and 3 queued, the number goes into slot (3 + 3) % 5 = 1. The check
  // above also keeps an empty ring away from the modulo.
  coinsQueue[(head_ + queued_) % coinsQueue.size()] = number;
  ++queued_;
}

std::size_t UICurrencyMovement::Dequeue() {
  while (queued_ > 0) {
    const std::size_t number = coinsQueue[head_];
    head_ = (head_ + 1) % coinsQueue.size();
    --queued_;
    // A number whose coin was destroyed has already left the ring and is skipped for good; the
    // loop tries the next one.
    const Engine::SceneObject* coin = coins[number].Get();
    if (coin && !coin->IsDestroyed()) return number;
  }
  return kNoCoin;
}

Engine::Vector2 UICurrencyMovement::ScreenPoint(const Engine::Vector3& position) {
  Engine::World& world = GetSceneObject().GetWorld();
  if (!camera) camera = Engine::Camera::Main(world);
  return Engine::UiScreenPointOf(world, camera.Get(), position);
}

}  // namespace AppAssets::Scripts
