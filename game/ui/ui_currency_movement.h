#pragma once
// UICurrencyMovement: coins of the heads-up display that fly from a point of the 3D world to the
// currency counter. It only animates; the wallet is changed by whoever pays. It exists once in
// the main scene's UI and is reached through Instance().
//
// The coins are maxCoins copies of a template made when the component wakes and kept under it;
// the free ones wait in a first-in first-out queue. A coin is busy for its flight and goes back
// to the end of the queue when it lands. Coins asked for while the queue is empty are dropped,
// not made up later; nothing is made or destroyed during play.

#include <cstddef>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/data/prefab_ref.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace AppAssets::Scripts {

class UICurrencyMovement : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UICurrencyMovement";
  template <class B>
  static void Reflect(B& b) {
    b.Field("maxCoins", &UICurrencyMovement::maxCoins);
    b.Field("minAnimDuration", &UICurrencyMovement::minAnimDuration);
    b.Field("maxAnimDuration", &UICurrencyMovement::maxAnimDuration);
    b.Field("easeType", &UICurrencyMovement::easeType);
    b.Field("spread", &UICurrencyMovement::spread);
    b.Field("animatedCoinPrefab", &UICurrencyMovement::animatedCoinPrefab);
    b.Field("target", &UICurrencyMovement::target);
  }

  // The live coin flyer; nullptr before one woke up and after it was destroyed.
  static UICurrencyMovement* Instance() { return instance.Get(); }

  // Authored in content.
  int maxCoins = 50;              // size of the coin pool
  float minAnimDuration = 0.65f;  // a coin's flight time is drawn from this range, in seconds
  float maxAnimDuration = 1;
  Engine::Ease easeType = Engine::Ease::InBack;
  float spread = 100;  // largest random offset of a coin's start, per axis, in pixels
  Engine::PrefabRef animatedCoinPrefab;       // a screen-UI coin image with its RectTransform
  Engine::Ref<Engine::RectTransform> target;  // the currency counter

  // Working state: the view world points are seen through.
  Engine::Ref<Engine::Camera> camera;

  // Stores the instance, finds the main camera and makes the coins. Without a template, a
  // counter or at least 1 coin no coin flies.
  void Awake() override;
  // At load: a missing template or counter, a pool below 1 coin, a flight-time range that is
  // negative or upside down.
  void CheckContent(Engine::ContentCheck& check) const;
  // Clears the instance if it is this component.
  void OnDestroy() override;

  // Flies `amount` coins; the same as Animate.
  void AddCurrency(const Engine::Vector3& collectedCoinPosition, int amount);
  // For each of `amount` coins: takes the coin at the front of the queue (none left: the coin is
  // dropped), starts it at the screen point of collectedCoinPosition moved up one pixel and by a
  // random offset of up to spread pixels per axis (x drawn first), and flies it with easeType
  // over a time drawn from minAnimDuration..maxAnimDuration to where the counter is now. A coin
  // keeps its goal even if the counter moves during the flight. Landing frees it again.
  void Animate(const Engine::Vector3& collectedCoinPosition, int amount);

  // Coins waiting in the queue now.
  int FreeCoins() const { return static_cast<int>(queued_); }

 private:
  // Where one coin flies from and to. Kept here, one per coin, so that the tween's callbacks
  // hold only the component and the coin's number and fit in place: a coin flight then costs
  // no allocation.
  struct CoinFlight {
    Engine::Vector2 from{0};
    Engine::Vector2 to{0};
  };
  static constexpr std::size_t kNoCoin = static_cast<std::size_t>(-1);

  // The queue: a ring over `coinsQueue` of numbers into `coins`, reserved once for every coin made.
  void Enqueue(std::size_t coin);
  std::size_t Dequeue();  // kNoCoin when none is left
  void Fly(std::size_t coin, float t);
  void Land(std::size_t coin);
  Engine::Vector2 ScreenPoint(const Engine::Vector3& position);

  std::vector<Engine::Ref<Engine::SceneObject>> coins;  // every coin made, by number
  std::vector<CoinFlight> flights;                      // the flight of each coin, by number
  std::vector<std::size_t> coinsQueue;
  std::size_t head_ = 0;
  std::size_t queued_ = 0;

  static inline Engine::Ref<UICurrencyMovement> instance;
};

}  // namespace AppAssets::Scripts
