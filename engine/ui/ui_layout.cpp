/*
 * Turns a world's canvas trees into a flat list of UI nodes in drawing order, and answers hit
 * tests and frame queries. Build sorts the root canvases and Visit walks each tree downwards,
 * handing frames and group settings on by value; Raycast reads the resulting nodes_ backwards, so
 * it answers for the last Build. FrameOf and FramesOf use none of that list: they climb from one
 * object to its root canvas and resolve the rects on the way back down.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

template <class T>
const T* EnabledComponent(const SceneObject& object) {
  const T* c = object.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

}  // namespace

bool UiNode::Catches(Vector2 pixel) const {
  if (!blocksRaycasts || !frame.rect.Contains(pixel)) return false;
  // An image or text needs its raycastTarget set, while a button catches by being there, so one
  // without a picture still takes touches.
  return (image && image->raycastTarget) || (text && text->raycastTarget) || button;
}

void UiLayout::Build(const World& world, const UiScreen& screen) {
  canvases_.clear();
  nodes_.clear();
  // The enabled canvases come in their objects' creation order. An object's first live Canvas
  // is the one that counts, and one queued for destruction or moved under another canvas since
  // it was enabled is not a root.
  size_t creation = 0;
  for (const Canvas* canvas : Canvas::EnabledIn(world)) {
    const SceneObject& o = canvas->GetSceneObject();
    if (o.IsDestroyed() || !o.ActiveInHierarchy() || EnabledComponent<Canvas>(o) != canvas)
      continue;
    if (canvas->IsRootCanvas()) canvases_.push_back({canvas, canvas->sortOrder, creation++});
  }
  // std::sort with the creation index as a tie-break keeps equal orders stable without the
  // buffer std::stable_sort would allocate.
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.creation < b.creation;
  });
  for (const CanvasEntry& entry : canvases_)
    Visit(entry.canvas->GetSceneObject(), *entry.canvas, entry.canvas->RootFrame(screen), Group{},
          true);
}

void UiLayout::Visit(const SceneObject& object, const Canvas& canvas, UiFrame frame, Group group,
                     bool root) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  if (!root) {
    // A disabled nested canvas hides its whole subtree, because this returns before the children
    // are visited.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    if (const RectTransform* rt = EnabledComponent<RectTransform>(object))
      frame = rt->ResolveIn(frame);
  }
  // group is this call's own copy, so changes reach the children but not the siblings. Alpha 0.5
  // under 0.5 gives 0.25, and a flag once false stays false further down.
  if (const CanvasGroup* g = EnabledComponent<CanvasGroup>(object)) {
    group.alpha *= g->Alpha();
    group.interactable = group.interactable && g->interactable;
    group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
  }
  UiNode node;
  node.image = EnabledComponent<Image>(object);
  node.text = EnabledComponent<Text>(object);
  node.button = EnabledComponent<Button>(object);
  // An object with none of these adds no node, but its frame and group still pass to its children.
  if (node.image || node.text || node.button) {
    node.object = &object;
    node.canvas = &canvas;
    node.frame = frame;
    node.alpha = group.alpha;
    node.interactable = group.interactable;
    node.blocksRaycasts = group.blocksRaycasts;
    nodes_.push_back(node);
  }
  const Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (const Transform* child = t.GetChild(i))
      Visit(child->GetSceneObject(), canvas, frame, group, false);
}

const UiNode* UiLayout::Raycast(Vector2 pixel) const {
  // The test compares i before the decrement, so the unsigned index ends after 0 and an empty list
  // skips the loop.
  for (size_t i = nodes_.size(); i-- > 0;)
    if (nodes_[i].Catches(pixel)) return &nodes_[i];
  return nullptr;
}

UiFrame UiLayout::FrameOf(const SceneObject& object, const UiScreen& screen) {
  return FramesOf(object, screen).own;
}

UiLayout::Frames UiLayout::FramesOf(const SceneObject& object, const UiScreen& screen) {
  // The topmost canvas above or on the object is the root canvas its frame starts from.
  const Canvas* root = nullptr;
  // The climb runs to the top of the tree, and each canvas found replaces the one before, enabled
  // or not.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (const Canvas* canvas = t->GetSceneObject().GetComponent<Canvas>()) root = canvas;
  const Transform* parent = object.GetTransform().Parent();
  Frames frames;
  frames.parent =
      parent ? FrameUnder(parent->GetSceneObject(), root, screen) : UiFrame{screen.Whole(), {1, 1}};
  if (root && &object == &root->GetSceneObject())
    frames.own = root->RootFrame(screen);
  else if (const RectTransform* rt = object.GetComponent<RectTransform>())
    frames.own = rt->ResolveIn(frames.parent);
  else
    frames.own = frames.parent;
  return frames;
}

UiFrame UiLayout::FrameUnder(const SceneObject& object, const Canvas* root,
                             const UiScreen& screen) {
  // Stopping at the root keeps everything above it out of the frame. With a null root the
  // recursion runs on to the object without a parent, which starts from the whole screen.
  if (root && &object == &root->GetSceneObject()) return root->RootFrame(screen);
  const Transform* parent = object.GetTransform().Parent();
  const UiFrame parentFrame =
      parent ? FrameUnder(parent->GetSceneObject(), root, screen) : UiFrame{screen.Whole(), {1, 1}};
  if (const RectTransform* rt = object.GetComponent<RectTransform>())
    return rt->ResolveIn(parentFrame);
  return parentFrame;
}

}  // namespace Engine
