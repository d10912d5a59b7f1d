#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
bool Usable(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// A canvas leaves its world's list when it is disabled, and also when it is destroyed without
// being disabled first (the world's own teardown), so the list never holds a dead canvas.
void Canvas::Unlist() {
  if (!listed_) return;
  listed_ = false;
  std::vector<const Canvas*>& list = GetWorld().UiCanvases();
  if (auto found = std::find(list.begin(), list.end(), this); found != list.end())
    list.erase(found);
}

Canvas::~Canvas() { Unlist(); }

const std::vector<const Canvas*>& Canvas::EnabledIn(const World& world) {
  return world.UiCanvases();
}

void Canvas::OnEnable() {
  if (listed_) return;
  listed_ = true;
  const World& world = GetWorld();
  std::vector<const Canvas*>& list = GetWorld().UiCanvases();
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

void Canvas::OnDisable() { Unlist(); }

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
