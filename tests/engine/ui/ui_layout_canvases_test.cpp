// The layout reads its root canvases from the list the canvases keep as they are enabled and
// disabled. Whatever happens to a canvas between two layouts, in the same frame or after the
// frame has flushed, the layout must draw what a look at every object of the world would: the
// root canvases by sortOrder, then in the order their objects were made.

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

// Objects made in this order: a plain object first, then canvases A (sortOrder 0), B (1), C (0)
// and D inside B (0), each with one image child named after it in lower case.
struct CanvasWorld {
  World world;
  SceneObject& early = world.CreateObject("early");
  SceneObject& a = MakeCanvas("A", 0);
  SceneObject& b = MakeCanvas("B", 1);
  SceneObject& c = MakeCanvas("C", 0);
  SceneObject& d = MakeCanvas("D", 0, &b);

  SceneObject& MakeCanvas(const std::string& name, int sortOrder, SceneObject* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.AddComponent<Canvas>()->sortOrder = sortOrder;
    AddImage(o);
    return o;
  }
  void AddImage(SceneObject& canvasObject) {
    std::string name = canvasObject.Name();
    for (char& ch : name) ch = static_cast<char>(ch - 'A' + 'a');
    world.CreateObject(name, &canvasObject.GetTransform()).AddComponent<Image>();
  }
  // The drawn order of the images, bottom first.
  std::string Drawn() {
    layout.Build(world, UiScreen{});
    std::string out;
    for (const UiNode& node : layout.Nodes()) out += node.object->Name();
    return out;
  }
  UiLayout layout;
};

struct ListCase {
  const char* name;
  std::function<void(CanvasWorld&)> change;
  const char* drawn;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

void Flush(CanvasWorld& w) { w.world.Step(1.0f / 60.0f); }

const ListCase kListCases[] = {
    {"nothing changed", [](CanvasWorld&) {}, "acbd"},
    {"root canvas disabled", [](CanvasWorld& w) { w.a.GetComponent<Canvas>()->SetEnabled(false); },
     "cbd"},
    {"disabled and enabled again keeps its place among equal orders",
     [](CanvasWorld& w) {
       w.a.GetComponent<Canvas>()->SetEnabled(false);
       w.a.GetComponent<Canvas>()->SetEnabled(true);
     },
     "acbd"},
    {"object deactivated", [](CanvasWorld& w) { w.c.SetActive(false); }, "abd"},
    {"object deactivated and activated again after a frame",
     [](CanvasWorld& w) {
       w.a.SetActive(false);
       Flush(w);
       w.a.SetActive(true);
     },
     "acbd"},
    // A destroyed object stays until the end of the frame.
    {"object destroyed in this frame", [](CanvasWorld& w) { w.world.Destroy(&w.a); }, "acbd"},
    {"object destroyed after the frame",
     [](CanvasWorld& w) {
       w.world.Destroy(&w.a);
       Flush(w);
     },
     "cbd"},
    {"canvas destroyed after the frame",
     [](CanvasWorld& w) {
       w.world.Destroy(w.a.GetComponent<Canvas>());
       Flush(w);
     },
     "cbd"},
    {"destroyed, flushed and a new canvas made",
     [](CanvasWorld& w) {
       w.world.Destroy(&w.a);
       Flush(w);
       w.MakeCanvas("F", 0);
     },
     "cfbd"},
    {"nested canvas moved to the top",
     [](CanvasWorld& w) { w.d.GetTransform().SetParent(nullptr); }, "acdb"},
    {"root canvas moved under another",
     [](CanvasWorld& w) { w.a.GetTransform().SetParent(&w.b.GetTransform()); }, "cbda"},
    {"canvas added to an object made before the others",
     [](CanvasWorld& w) {
       w.early.AddComponent<Canvas>();
       w.world.CreateObject("e", &w.early.GetTransform()).AddComponent<Image>();
     },
     "eacbd"},
    {"a second canvas on an object under a disabled first",
     [](CanvasWorld& w) {
       w.c.GetComponent<Canvas>()->SetEnabled(false);
       w.c.AddComponent<Canvas>();
     },
     "abd"},
};

class UiLayoutCanvases : public ::testing::TestWithParam<ListCase> {};

TEST_P(UiLayoutCanvases, DrawsWhatTheWorldHolds) {
  CanvasWorld w;
  ASSERT_EQ(w.Drawn(), "acbd");
  GetParam().change(w);
  EXPECT_EQ(w.Drawn(), GetParam().drawn);
}

std::string ListCaseName(const ::testing::TestParamInfo<ListCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}
INSTANTIATE_TEST_SUITE_P(Changes, UiLayoutCanvases, ::testing::ValuesIn(kListCases), ListCaseName);

// Each world has its own canvases: a layout of one never shows another's.
TEST(UiLayoutCanvasesWorlds, EachWorldDrawsOnlyItsOwn) {
  CanvasWorld first;
  CanvasWorld second;
  second.world.Destroy(&second.b);
  Flush(second);
  EXPECT_EQ(first.Drawn(), "acbd");
  EXPECT_EQ(second.Drawn(), "ac");
}

}  // namespace
