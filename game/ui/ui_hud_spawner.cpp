/*
 * Shows floating texts and catch bursts at world positions, using two pools built in Awake. Each
 * spawn takes the first free copy, where free means switched off, so deactivating a copy is all it
 * takes to return it; with none free the request is dropped. A text is moved and recolored by
 * RiseStep as its tween runs and switched off at the end, while a burst is only switched on here
 * and becomes free once it is deactivated elsewhere. scoreTexts and textRises share one index.
 */
#include "game/ui/ui_hud_spawner.h"

#include <cmath>
#include <string>

#include "engine/data/content_check.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_projection.h"

namespace GameAssets::Scripts {
namespace {

bool IsFree(const Engine::SceneObject* object) {
  // A null or destroyed object counts as not free, so callers may use the pointer without a
  // further test once this returns true.
  return object && !object->IsDestroyed() && !object->ActiveSelf();
}

}  // namespace

void UIHudSpawner::Awake() {
  instance = this;
  Engine::World& world = GetSceneObject().GetWorld();
  camera = Engine::Camera::Main(world);
  // Emptied before the early return below, so a poolAmount under 1 leaves pools in which the
  // searches find nothing.
  scoreTexts.clear();
  textRises.clear();
  bulletCatchParticles.clear();

  const Engine::SceneObject* text = textPrefab.Get();
  const Engine::SceneObject* burst = bulletCatchPrefab.Get();
  if (poolAmount < 1) return;

  const auto count = static_cast<std::size_t>(poolAmount);
  Engine::Transform& parent = PoolParent();
  if (text && text->GetComponent<Engine::Text>()) {
    scoreTexts.reserve(count);
    // Sized like scoreTexts, so each text has its own rise record under the same number.
    textRises.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      Engine::SceneObject& copy = world.Instantiate(*text, &parent);
      copy.SetActive(false);
      scoreTexts.emplace_back(copy.GetComponent<Engine::Text>());
    }
  }
  if (burst) {
    bulletCatchParticles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      Engine::SceneObject& copy = world.Instantiate(*burst, &parent);
      copy.SetActive(false);
      bulletCatchParticles.emplace_back(&copy);
    }
  }
}

void UIHudSpawner::CheckContent(Engine::ContentCheck& check) const {
  const Engine::SceneObject* text = textPrefab.Get();
  // The same test as in Awake: a template without a Text counts as no template.
  if (!text || !text->GetComponent<Engine::Text>())
    check.Warning("textPrefab", "no text template with a Text", "no floating text is shown");
  if (!bulletCatchPrefab.Get())
    check.Warning("bulletCatchPrefab", "no catch effect template", "no catch effect is shown");
  if (poolAmount < 1)
    check.Warning("poolAmount", "poolAmount " + std::to_string(poolAmount) + " is below 1",
                  "nothing is shown");
}

void UIHudSpawner::OnDestroy() {
  // Cleared only if it still points here, so a spawner that woke later keeps its place.
  if (instance.Get() == this) instance = nullptr;
}

void UIHudSpawner::SpawnText(const Engine::Vector3& position, const std::string& message,
                             const Engine::Color& color, float duration, int size) {
  // Starting at the size marks "none found"; the check after the loop then drops the message.
  std::size_t number = scoreTexts.size();
  for (std::size_t i = 0; i < scoreTexts.size(); ++i) {
    const Engine::Ref<Engine::Text>& candidate = scoreTexts[i];
    if (candidate && IsFree(&candidate->GetSceneObject())) {
      number = i;
      break;
    }
  }
  if (number == scoreTexts.size() || number >= textRises.size()) return;
  Engine::Text* text = scoreTexts[number].Get();

  text->color = color;
  text->SetText(message);
  text->fontSize = static_cast<float>(size);
  Engine::SceneObject& object = text->GetSceneObject();
  // Placed before it shows, so its first frame is not drawn where the copy last stood.
  Engine::PlaceOnScreen(object, ScreenPoint(position));
  object.SetActive(true);

  // The height is stored per text, so changing targetValue later does not upset a rise under way:
  // its share is still measured against the height its tween runs to.
  textRises[number] = TextRise{position, targetValue, color};
  const Engine::Ref<UIHudSpawner> self(this);
  // The completion holds the text rather than the spawner, so the copy is switched off even if the
  // spawner is gone by then.
  const Engine::Ref<Engine::Text> label(text);
  Engine::Tweens::Float(0, targetValue, duration,
                        [self, number](float risen) {
                          if (UIHudSpawner* spawner = self.Get()) spawner->RiseStep(number, risen);
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(text->GetTransform())
      .OnComplete([label] {
        if (Engine::Text* done = label.Get()) done->GetSceneObject().SetActive(false);
      });
}

void UIHudSpawner::RiseStep(std::size_t number, float risen) {
  if (number >= scoreTexts.size() || number >= textRises.size()) return;
  Engine::Text* shown = scoreTexts[number].Get();
  if (!shown) return;
  TextRise& rise = textRises[number];
  // The world point is projected again at each step, so the text follows it when the camera moves;
  // the rise itself is added in screen space.
  Engine::PlaceOnScreen(shown->GetSceneObject(),
                        ScreenPoint(rise.position) + Engine::Vector2(0, risen));
  // Applied before the new alpha is worked out, so each step shows the alpha of the step before
  // and the first one shows the color as it was passed in.
  shown->color = rise.working;
  // A rise of no height would leave the share of it undefined; it counts as done throughout.
  const float share = rise.height != 0 && std::isfinite(rise.height) ? risen / rise.height : 1.0f;
  // With a height of 100, a rise of 25 samples the curve at 0.25.
  rise.working.a = alphaCurve.Evaluate(share);
}

void UIHudSpawner::SpawnBulletCatchFX(const Engine::Vector3& position) {
  for (const auto& candidate : bulletCatchParticles) {
    Engine::SceneObject* burst = candidate.Get();
    if (!IsFree(burst)) continue;
    // Placed while still inactive, for the same reason as in SpawnText.
    Engine::PlaceOnScreen(*burst, ScreenPoint(position));
    burst->SetActive(true);
    return;
  }
}

Engine::Vector2 UIHudSpawner::ScreenPoint(const Engine::Vector3& position) {
  Engine::World& world = GetSceneObject().GetWorld();
  // The main scene's camera may wake after the interface; it is looked up again until found.
  if (!camera) camera = Engine::Camera::Main(world);
  return Engine::UiScreenPointOf(world, camera.Get(), position);
}

// Called only while the pools are built, so setting root afterwards does not move copies already
// made.
Engine::Transform& UIHudSpawner::PoolParent() { return root ? *root.Get() : GetTransform(); }

}  // namespace GameAssets::Scripts
