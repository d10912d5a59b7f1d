// Which components the frame updates after their state changes from inside an Update: the
// update pass must follow every change of enabled, active (also through a parent), destroyed and
// new, at once and at the component's place after the list has been closed up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

// Where Ticker writes its updates. It points at a vector local to the running test, so the test
// sets it after frame 1 and clears it before returning; while it is null, updates leave no trace.
std::vector<std::string>* g_updates = nullptr;
int g_frame = 0;

// Leaves one entry per Update, frame and label joined as in "2:p", so the recorded list shows who
// was updated, in which frame and in what order.
class Ticker : public Component {
 public:
  static constexpr const char* kTypeName = "UpdateStateTicker";
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Ticker::label);
  }
  std::string label;
  void Update() override {
    if (g_updates) g_updates->push_back(std::to_string(g_frame) + ":" + label);
  }
};

// p with its child c, and q beside them, each with a Ticker of its name; z is an inactive object
// without one. The driver is first in the update order and makes the case's change in frame 2,
// and its second change in frame 3.
struct Stage {
  World world;
  SceneObject* p = nullptr;
  SceneObject* c = nullptr;
  SceneObject* q = nullptr;
  SceneObject* z = nullptr;
  Ticker* Of(SceneObject* o) { return o->GetComponent<Ticker>(); }
};

// One change and the updates it should lead to. Either function may be empty, written {} in the
// table, when that frame brings no change.
struct UpdateCase {
  const char* name;
  std::function<void(Stage&)> inFrame2;
  std::function<void(Stage&)> inFrame3;
  std::vector<std::string> expected;  // updates of frames 2 to 4
};

// Makes the case's change from inside an Update, in the middle of the world's pass: p, c and q are
// still to come in that frame, so a change can drop them from it at once.
class Driver : public Component {
 public:
  static constexpr const char* kTypeName = "UpdateStateDriver";
  template <class B>
  static void Reflect(B&) {}
  Stage* stage = nullptr;
  const UpdateCase* change = nullptr;
  void Update() override {
    // Calling an empty std::function throws, so both are tested first.
    if (g_frame == 2 && change->inFrame2) change->inFrame2(*stage);
    if (g_frame == 3 && change->inFrame3) change->inFrame3(*stage);
  }
};

// Names the new Ticker after its object and hands it back, so a case can give it another label or
// disable it before it has started.
Ticker* AddTicker(SceneObject& o) {
  auto* t = o.AddComponent<Ticker>();
  t->label = o.Name();
  return t;
}

class UpdateStateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateStateTest, UpdatesFollowTheChange) {
  const UpdateCase& change = GetParam();
  std::vector<std::string> updates;
  Stage stage;
  // The driver is added before the Tickers, so its Update runs ahead of theirs. Added after them,
  // its change in frame 2 would come too late to show in that frame's entries.
  auto* driver = stage.world.CreateObject("driver").AddComponent<Driver>();
  driver->stage = &stage;
  driver->change = &change;
  stage.p = &stage.world.CreateObject("p");
  stage.c = &stage.world.CreateObject("c", &stage.p->GetTransform());
  stage.q = &stage.world.CreateObject("q");
  stage.z = &stage.world.CreateObject("z");
  stage.z->SetActive(false);
  for (SceneObject* o : {stage.p, stage.c, stage.q}) AddTicker(*o);

  g_frame = 1;
  stage.world.Step(0.016f);  // every Start
  g_updates = &updates;
  // The loop counts with the global itself, so Ticker and Driver read the number of the frame now
  // being stepped.
  for (g_frame = 2; g_frame <= 4; ++g_frame) stage.world.Step(0.016f);
  g_updates = nullptr;
  EXPECT_EQ(updates, change.expected);
}

void Nothing(Stage&) {}

// The lists read frame by frame in update order. With p deactivated in frame 2, c drops out as
// well and just "2:q" is left; in frame 3 both are back in their old places ahead of q. A
// destroyed object still updates in the frame of the call, so "2:p" and "2:c" stay and frame 3
// starts at q. A component added in frame 2 has its first Update in frame 3, which is why "n"
// starts at "3:n".
INSTANTIATE_TEST_SUITE_P(Changes, UpdateStateTest,
                         ::
                             testing::
                                 Values(
                                     UpdateCase{"nothing changes",
                                                Nothing,
                                                {},
                                                {"2:p", "2:c", "2:q", "3:p", "3:c", "3:q", "4:p",
                                                 "4:c", "4:q"}},
                                     UpdateCase{"parent deactivated",
                                                [](Stage& s) { s.p->SetActive(false); },
                                                [](Stage& s) { s.p->SetActive(true); },
                                                {"2:q", "3:p", "3:c", "3:q", "4:p", "4:c", "4:q"}},
                                     UpdateCase{
                                         "child moved under an inactive object, then back",
                                         [](Stage& s) {
                                           // c itself stays active and its component enabled; the
                                           // inactive z above it is enough to drop "2:c".
                                           s.c->GetTransform().SetParent(&s.z->GetTransform());
                                         },
                                         [](Stage& s) {
                                           // Back under p, c updates between p and q again: moving
                                           // through the hierarchy has not sent it to the end of
                                           // the order.
                                           s.c->GetTransform().SetParent(&s.p->GetTransform());
                                         },
                                         {"2:p", "2:q", "3:p", "3:c", "3:q", "4:p", "4:c", "4:q"}},
                                     UpdateCase{
                                         "inactive object with the child activated",
                                         [](Stage& s) {
                                           s.c->GetTransform().SetParent(&s.z->GetTransform());
                                         },
                                         [](Stage& s) { s.z->SetActive(true); },
                                         {"2:p", "2:q", "3:p", "3:c", "3:q", "4:p", "4:c", "4:q"}},
                                     UpdateCase{
                                         "component disabled, then enabled",
                                         [](Stage& s) { s.Of(s.c)->SetEnabled(false); },
                                         [](Stage& s) { s.Of(s.c)->SetEnabled(true); },
                                         {"2:p", "2:q", "3:p", "3:c", "3:q", "4:p", "4:c", "4:q"}},
                                     UpdateCase{"disabled while its parent is inactive",
                                                [](Stage& s) {
                                                  s.p->SetActive(false);
                                                  // c is already out of the pass here, so disabling it
                                                  // removes nothing but has to be remembered: when p
                                                  // becomes active on the next line, p returns and c
                                                  // stays out in all three frames.
                                                  s.Of(s.c)->SetEnabled(false);
                                                  s.p->SetActive(true);
                                                },
                                                {},
                                                {"2:p", "2:q", "3:p", "3:q", "4:p", "4:q"}},
                                     UpdateCase{"deactivated and activated again in one Update",
                                                [](Stage& s) {
                                                  // Off and on again before the pass reaches q must
                                                  // leave it one update per frame, neither lost nor
                                                  // entered twice.
                                                  s.q->SetActive(false);
                                                  s.q->SetActive(true);
                                                },
                                                {},
                                                {"2:p", "2:c", "2:q", "3:p", "3:c", "3:q", "4:p",
                                                 "4:c", "4:q"}},
                                     UpdateCase{"object destroyed updates to the end of its frame",
                                                [](Stage& s) { s.world.Destroy(s.p); },
                                                {},
                                                {"2:p", "2:c", "2:q", "3:q", "4:q"}},
                                     UpdateCase{
                                         "disabled after the objects before it were destroyed",
                                         [](Stage& s) { s.world.Destroy(s.p); },
                                         [](Stage& s) { s.Of(s.q)->SetEnabled(false); },
                                         {"2:p", "2:c", "2:q"}},
                                     UpdateCase{
                                         "deactivated after a component before it was destroyed",
                                         [](Stage& s) { s.world.Destroy(s.Of(s.p)); },
                                         [](Stage& s) { s.c->SetActive(false); },
                                         {"2:p", "2:c", "2:q", "3:q", "4:q"}},
                                     UpdateCase{"component added to an active object starts first",
                                                [](Stage& s) { AddTicker(*s.q)->label = "n"; },
                                                {},
                                                {"2:p", "2:c", "2:q", "3:p", "3:c", "3:q", "3:n",
                                                 "4:p", "4:c", "4:q", "4:n"}},
                                     UpdateCase{
                                         "new component enabled before its Start waits for it",
                                         [](Stage& s) { AddTicker(*s.q)->SetEnabled(false); },
                                         [](Stage& s) {
                                           std::vector<Ticker*> tickers;
                                           s.q->GetComponents(tickers);
                                           // q carries two Tickers by now, both labelled "q", and
                                           // the one added in frame 2 is at the back. Enabled in
                                           // frame 3 it still has its Start ahead of it, so the
                                           // second "q" first shows in frame 4.
                                           tickers.back()->SetEnabled(true);
                                         },
                                         {"2:p", "2:c",
                                          "2:q", "3:p", "3:c", "3:q", "4:p", "4:c", "4:q", "4:q"}},
                                     UpdateCase{"copy of a tree with a disabled component",
                                                [](Stage& s) {
                                                  // The copy is made while c is disabled and takes
                                                  // that state along, so no second "c" appears in a
                                                  // frame. The original c is enabled again in the same
                                                  // call, before the pass gets to it, and so keeps
                                                  // "2:c".
                                                  s.Of(s.c)->SetEnabled(false);
                                                  AddTicker(s.world.Instantiate(*s.p))->label =
                                                      "p copy's second";
                                                  s.Of(s.c)->SetEnabled(true);
                                                },
                                                {},
                                                {"2:p", "2:c", "2:q", "3:p", "3:c", "3:q", "3:p",
                                                 "3:p copy's second", "4:p", "4:c", "4:q", "4:p",
                                                 "4:p copy's second"}}),
                         Tests::ByCaseName());

}  // namespace
