#pragma once
// UiLayout: every drawable or touchable element of the world's screen UI, resolved for one
// screen, in the order it is drawn: canvases by sortOrder (creation order among equals), each
// canvas's tree depth first with a parent before its children and siblings in order. The last
// element is on top. UiSystem builds one for touches, the UI renderer one for drawing; both
// keep it between calls so a rebuild allocates nothing once the vectors have grown.

#include <vector>

#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_screen.h"

namespace Engine {

class World;
class SceneObject;
class Canvas;
class Image;
class Text;
class Button;

// One element. The pointers are valid until the world changes (objects destroyed, components
// removed); use a node within the call that built the layout.
struct UiNode {
  const SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it belongs to
  UiFrame frame;
  float alpha = 1;               // product of the CanvasGroups above and on it
  bool interactable = true;      // every CanvasGroup above and on it allows it
  bool blocksRaycasts = true;    // every CanvasGroup above and on it allows it
  const Image* image = nullptr;  // enabled components on the object, or null
  const Text* text = nullptr;
  const Button* button = nullptr;

  // Catches a touch at `pixel` (lower-left origin).
  bool Catches(Vector2 pixel) const;
};

class UiLayout {
 public:
  // Rebuilds the list for the active, enabled root canvases of `world`.
  void Build(const World& world, const UiScreen& screen);
  const std::vector<UiNode>& Nodes() const { return nodes_; }
  // The topmost node that catches a touch at `pixel` (lower-left origin), or null.
  const UiNode* Raycast(Vector2 pixel) const;

  // The frame of one object on `screen`, found by walking up to its canvas: a root canvas gives
  // its root frame, a RectTransform resolves in its parent's frame, an object with neither
  // passes its parent's frame on, and the top of the tree is the whole screen at scale 1.
  static UiFrame FrameOf(const SceneObject& object, const UiScreen& screen);
  // The frame of one object and the frame its parent gives it (the whole screen at scale 1 for
  // an object without a parent), from a single walk up the tree.
  struct Frames {
    UiFrame parent;
    UiFrame own;
  };
  static Frames FramesOf(const SceneObject& object, const UiScreen& screen);

 private:
  struct Group {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  struct CanvasEntry {
    const Canvas* canvas = nullptr;
    int sortOrder = 0;
    size_t creation = 0;
  };
  void Visit(const SceneObject& object, const Canvas& canvas, UiFrame frame, Group group,
             bool root);
  // FrameOf below a root canvas already found (null: there is none above the object).
  static UiFrame FrameUnder(const SceneObject& object, const Canvas* root, const UiScreen& screen);

  std::vector<CanvasEntry> canvases_;
  std::vector<UiNode> nodes_;
};

}  // namespace Engine
