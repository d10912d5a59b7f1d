#pragma once
// UIHudSpawner: short texts of the heads-up display that rise from a point of the 3D world and
// fade (a crate's bullet gain, a money pickup's gain), and the small burst on the screen where a
// ball thrown by a pipe reaches the evolve bar. It exists once in the main scene's UI and is
// reached through Instance().
//
// Both kinds come from pools filled once when the spawner wakes: poolAmount copies of each
// template, parked inactive under root. A copy is busy while its object is active. A request that
// finds every copy busy is dropped; nothing is made or destroyed during play. A text is busy for
// exactly its duration; a burst until it switches itself off (its template carries that).

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/curve.h"
#include "engine/data/prefab_ref.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class UIHudSpawner : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UIHudSpawner";
  template <class B>
  static void Reflect(B& b) {
    b.Field("poolAmount", &UIHudSpawner::poolAmount);
    b.Field("targetValue", &UIHudSpawner::targetValue);
    b.Field("alphaCurve", &UIHudSpawner::alphaCurve);
    b.Field("root", &UIHudSpawner::root);
    b.Field("textPrefab", &UIHudSpawner::textPrefab);
    b.Field("bulletCatchPrefab", &UIHudSpawner::bulletCatchPrefab);
  }

  // The live spawner; nullptr before one woke up and after it was destroyed.
  static UIHudSpawner* Instance() { return instance.Get(); }

  // Authored in content.
  int poolAmount = 100;     // copies of each template
  float targetValue = 200;  // pixels a text rises over its lifetime
  // A text's opacity over its lifetime 0..1; fully opaque throughout unless content says so.
  Engine::Curve alphaCurve{{{0, 1}, {1, 1}}};
  // Parent of the copies, a rect that covers the screen; this object when empty.
  Engine::Ref<Engine::Transform> root;
  Engine::PrefabRef textPrefab;         // a screen Text with its RectTransform
  Engine::PrefabRef bulletCatchPrefab;  // a screen-UI burst that switches itself off

  // Working state: the view the world points are seen through and the two pools.
  Engine::Ref<Engine::Camera> camera;
  std::vector<Engine::Ref<Engine::Text>> scoreTexts;
  std::vector<Engine::Ref<Engine::SceneObject>> bulletCatchParticles;
  // The rise of each text, by its place in scoreTexts. Kept here so that the tween's callbacks
  // hold only the spawner and the text's number and fit in place: a text costs no allocation.
  struct TextRise {
    Engine::Vector3 position{0};  // the world point it rises from
    float height = 0;             // targetValue when it started
    Engine::Color working;        // the colour shown at the next step
  };
  std::vector<TextRise> textRises;

  // Stores the instance, finds the main camera and fills both pools. Without a usable template,
  // or with a pool size below 1, that kind is never shown.
  void Awake() override;
  // At load: a missing or unusable template, a pool size below 1.
  void CheckContent(Engine::ContentCheck& check) const;
  // Clears the instance if it is this spawner.
  void OnDestroy() override;

  // Shows `message` in `color` at font size `size` on the first free text, rising from the
  // screen point of the world point `position` by targetValue pixels over `duration` seconds,
  // linearly. The point is projected again at every step, so the text follows it while the
  // camera moves. At each step the text takes a working colour whose opacity is then set to
  // alphaCurve at the share of the rise done: the opacity shown lags the curve by one step, and
  // the first step shows the opacity of `color`. When the rise ends the text is free again.
  // Nothing happens when every text is busy.
  void SpawnText(const Engine::Vector3& position, const std::string& message,
                 const Engine::Color& color, float duration, int size);
  // Places the first free burst on the screen point of the world point `position` and activates
  // it; nothing happens when every burst is busy.
  void SpawnBulletCatchFX(const Engine::Vector3& position);

 private:
  // One step of a text's rise: its place, its colour, and the opacity for the next step.
  void RiseStep(std::size_t text, float risen);
  // The screen pixel of a world point through the main camera (the middle of the screen while
  // there is no camera).
  Engine::Vector2 ScreenPoint(const Engine::Vector3& position);
  Engine::Transform& PoolParent();

  static inline Engine::Ref<UIHudSpawner> instance;
};

}  // namespace GameAssets::Scripts
