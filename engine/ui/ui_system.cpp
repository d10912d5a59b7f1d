#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace Engine {
namespace {

// Ten fingers and the mouse; more only costs a reallocation when first seen.
constexpr size_t kExpectedPointers = 16;

float Inset(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// Find's last answer. Labels and coins that follow the world ask for the screen every frame
// (headless worlds often have no UiSystem at all), and the asset list is long and searched by
// name. Assets are never removed or renamed, so while a world's list ends in the same asset and
// is as long as it was, the answer is the same. The last asset is kept by id, which no later
// object reuses, so a new world at the same address cannot pass for the old one.
struct FindMemo {
  const World* world = nullptr;
  size_t assets = 0;
  ObjectId lastAsset;
  Ref<UiSystem> found;
};
constinit FindMemo memo;

}  // namespace

UiSystem& UiSystem::Of(World& world) {
  AssetDatabase& assets = world.Assets();
  if (auto* found = assets.Find<UiSystem>(kAssetName)) return *found;
  if (!assets.Find(kAssetName)) return assets.Create<UiSystem>(kAssetName);
  // Content took the name for something else. The UI still needs somewhere to keep the screen
  // size; this one is never found by ScreenOf, so layouts use the default screen.
  Log::Errorf("UI: the asset name {} is taken by another asset, using a stand-in UI system",
              kAssetName);
  static UiSystem standIn;
  return standIn;
}

const UiSystem* UiSystem::Find(const World& world) {
  // Looking up an asset changes nothing; the world's accessor just is not const.
  const AssetDatabase& assets = const_cast<World&>(world).Assets();
  const auto& all = assets.All();
  const ObjectId lastAsset = all.empty() ? ObjectId{} : all.back()->Id();
  if (memo.world == &world && memo.assets == all.size() && memo.lastAsset == lastAsset)
    return memo.found.Get();
  UiSystem* found = assets.Find<UiSystem>(kAssetName);
  memo = FindMemo{&world, all.size(), lastAsset, Ref<UiSystem>(found)};
  return found;
}

UiScreen UiSystem::ScreenOf(const World& world) {
  const UiSystem* ui = Find(world);
  return ui ? ui->Screen() : UiScreen{};
}

UiSystem::UiSystem() { presses_.reserve(kExpectedPointers); }

void UiSystem::SetScreenSize(glm::ivec2 pixels) {
  screenSize_ = glm::max(pixels, glm::ivec2(1));
  hitTestFrame_ = 0;
}

void UiSystem::SetSafeAreaInsets(float left, float top, float right, float bottom) {
  insetLeft_ = Inset(left);
  insetTop_ = Inset(top);
  insetRight_ = Inset(right);
  insetBottom_ = Inset(bottom);
  hitTestFrame_ = 0;
}

Rect UiSystem::SafeArea() const {
  const float w = static_cast<float>(screenSize_.x), h = static_cast<float>(screenSize_.y);
  const float x = std::min(insetLeft_, w), y = std::min(insetBottom_, h);
  return Rect{x, y, std::max(0.0f, w - x - insetRight_), std::max(0.0f, h - y - insetTop_)};
}

Vector2 UiSystem::ToUiPixel(Vector2 framebufferPixel) const {
  return {framebufferPixel.x, static_cast<float>(screenSize_.y) - framebufferPixel.y};
}

bool UiSystem::RaycastUi(const World& world, Vector2 screenPixel) {
  hitTestFrame_ = 0;
  layout_.Build(world, Screen());
  return layout_.Raycast(ToUiPixel(screenPixel)) != nullptr;
}

bool UiSystem::IsUsable(const Button& button) {
  if (!button.IsActiveAndEnabled() || !button.interactable || button.IsDestroyed()) return false;
  for (const Transform* t = &button.GetTransform(); t; t = t->Parent()) {
    const SceneObject& o = t->GetSceneObject();
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable)
      return false;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->IsRootCanvas()) break;
  }
  return true;
}

Button* UiSystem::ButtonAt(const World& world, Vector2 uiPixel, bool layoutCurrent) {
  if (!layoutCurrent) layout_.Build(world, Screen());
  const UiNode* hit = layout_.Raycast(uiPixel);
  if (!hit) return nullptr;
  // A touch on a button's label or icon presses the button.
  for (const Transform* t = &hit->object->GetTransform(); t; t = t->Parent()) {
    const SceneObject& o = t->GetSceneObject();
    if (Button* b = o.GetComponent<Button>(); b && b->Enabled()) return IsUsable(*b) ? b : nullptr;
    if (o.GetComponent<Canvas>() == hit->canvas) break;
  }
  return nullptr;
}

void UiSystem::SetOver(Press& press, bool over) {
  if (press.over == over) return;
  press.over = over;
  if (Button* b = press.button.Get()) b->heldBy_ = std::max(0, b->heldBy_ + (over ? 1 : -1));
}

void UiSystem::HandlePointer(World& world, int pointerId, Vector2 pos, bool down) {
  HandlePointer(world, pointerId, pos, down, false);
}

void UiSystem::HandlePointer(World& world, int pointerId, Vector2 pos, bool down,
                             bool layoutCurrent) {
  // Whatever happens below may run game code (a click), so the layout is used once at most.
  hitTestFrame_ = 0;
  const Vector2 at = ToUiPixel(pos);
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [pointerId](const Press& p) { return p.pointerId == pointerId; });
  if (down) {
    Button* under = ButtonAt(world, at, layoutCurrent);
    if (it == presses_.end()) {
      presses_.push_back(Press{pointerId, Ref<Button>(under), false});
      SetOver(presses_.back(), under != nullptr);
    } else {
      SetOver(*it, under != nullptr && under == it->button.Get());
    }
    return;
  }
  if (it == presses_.end()) return;
  Press press = std::move(*it);
  presses_.erase(it);
  SetOver(press, false);
  Button* pressed = press.button.Get();
  if (pressed && ButtonAt(world, at, layoutCurrent) == pressed) pressed->Click();
}

bool UiSystem::HitTestLayoutCurrent(World& world) const {
  if (hitTestFrame_ == 0 || hitTestFrame_ != world.GetTime().frameCount) return false;
  const InputSystem& input = world.Input();
  if (input.FingerUpdateHandlerCount() != 1) return false;
  for (const Finger* f : input.Fingers())
    if (f->WentDown()) return false;
  return true;
}

void UiSystem::ConnectInput(World& world) {
  // The world owns both the input system and this one, so neither outlives what it calls.
  InputSystem& input = world.Input();
  input.SetUiHitTest([this, &world](Vector2 p) {
    const bool over = RaycastUi(world, p);
    hitTestFrame_ = world.GetTime().frameCount;
    return over;
  });
  fingerSubscription_ = input.OnFingerUpdate([this, &world](Finger& f) {
    HandlePointer(world, f.Index(), f.ScreenPosition(), f.IsPressed(), HitTestLayoutCurrent(world));
  });
}

}  // namespace Engine
