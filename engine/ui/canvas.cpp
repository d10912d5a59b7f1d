#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
bool Usable(float v) { return std::isfinite(v) && v > 0; }

// The enabled canvases of each world that has any. Worlds are few and short-lived in tests, a
// list per world is a handful of canvases, and all of it lives on the thread that runs the
// worlds. Never destroyed, so that a canvas going away during exit still finds it.
struct WorldCanvases {
  const World* world;
  std::vector<const Canvas*> canvases;
};
std::vector<WorldCanvases>& Registry() {
  static auto* registry = new std::vector<WorldCanvases>();
  return *registry;
}

void Unlist(const Canvas* canvas) {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    auto found = std::find(it->canvases.begin(), it->canvases.end(), canvas);
    if (found == it->canvases.end()) continue;
    it->canvases.erase(found);
    if (it->canvases.empty()) registry.erase(it);
    return;
  }
}
}  // namespace

Canvas::~Canvas() { Unlist(this); }

const std::vector<const Canvas*>& Canvas::EnabledIn(const World& world) {
  static const std::vector<const Canvas*> kNone;
  for (const WorldCanvases& entry : Registry())
    if (entry.world == &world) return entry.canvases;
  return kNone;
}

void Canvas::OnEnable() {
  const World& world = GetWorld();
  auto& registry = Registry();
  auto entry = std::find_if(registry.begin(), registry.end(),
                            [&world](const WorldCanvases& e) { return e.world == &world; });
  if (entry == registry.end()) {
    registry.push_back({&world, {this}});
    return;
  }
  std::vector<const Canvas*>& list = entry->canvases;
  if (std::find(list.begin(), list.end(), this) != list.end()) return;
  // Keep the list in the order of the world's objects (which is their creation order), so that
  // canvases of equal sortOrder draw as they always have, whenever each was last enabled.
  const SceneObject* own = &GetSceneObject();
  size_t at = 0;
  for (const auto& object : world.Objects()) {
    if (object.get() == own) break;
    while (at < list.size() && &list[at]->GetSceneObject() == object.get()) ++at;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Canvas::OnDisable() { Unlist(this); }

float Canvas::ScaleFor(Vector2 screenSize) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return Usable(scaleFactor) ? scaleFactor : 1.0f;
  if (!Usable(screenSize.x) || !Usable(screenSize.y) || !Usable(referenceResolution.x) ||
      !Usable(referenceResolution.y))
    return 1.0f;
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  if (scaleMode == CanvasScaleMode::Fit) return std::min(byWidth, byHeight);
  // Blending the logarithms keeps a 2x-wide, 0.5x-tall screen at 1 for a match of 0.5.
  const float match = std::isfinite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.0f;
  const float scale = std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
  return Usable(scale) ? scale : 1.0f;
}

UiFrame Canvas::RootFrame(const UiScreen& screen) const {
  const float scale = ScaleFor(screen.size);
  return UiFrame{fitSafeArea ? screen.safeArea : screen.Whole(), {scale, scale}};
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetSceneObject().GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace Engine
