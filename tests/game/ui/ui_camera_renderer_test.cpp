// The faces of the shipped main scene: hidden at creation, a random face of the right set at
// the end of a run, and the other set left as it was.

#include "game/ui/ui_camera_renderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "engine/core/world.h"
#include "game/support/road_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Faces = std::vector<Engine::Ref<Engine::SceneObject>>;

UICameraRenderer* ShippedFaces(RoadSession& session) {
  UICameraRenderer* renderer = session.world.FindObjectOfType<UICameraRenderer>();
  EXPECT_NE(renderer, nullptr);
  if (renderer) {
    EXPECT_TRUE(renderer->uiCamera);
    EXPECT_GE(renderer->successFaces.size(), 2u);
    EXPECT_GE(renderer->failFaces.size(), 2u);
  }
  return renderer;
}

std::vector<int> ShownIndices(const Faces& faces) {
  std::vector<int> shown;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (faces[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
  return shown;
}

// Content that leaves the view and faces showing is hidden when the renderer wakes.
TEST(UICameraRendererCreation, HidesTheViewAndBothFaceSets) {
  RoadSession session;
  Engine::World& world = session.world;
  Engine::SceneObject& holder = world.CreateObject("FacesUnderTest");
  holder.SetActive(false);
  auto* renderer = holder.AddComponent<UICameraRenderer>();
  Engine::SceneObject& view = world.CreateObject("View", &holder.GetTransform());
  renderer->uiCamera = &view;
  for (Faces* set : {&renderer->successFaces, &renderer->failFaces})
    for (int i = 0; i < 2; ++i) set->push_back(&world.CreateObject("Face", &view.GetTransform()));
  holder.SetActive(true);

  EXPECT_FALSE(view.ActiveSelf());
  EXPECT_TRUE(ShownIndices(renderer->successFaces).empty());
  EXPECT_TRUE(ShownIndices(renderer->failFaces).empty());
}

struct EndCase {
  const char* name;
  const char* channel;
  Faces UICameraRenderer::*shownSet;
  Faces UICameraRenderer::*otherSet;
  bool emptySet;  // the set to show has no faces
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class UICameraRendererEnd : public testing::TestWithParam<EndCase> {};

// Each end of a run shows the view and exactly one face of its set, picked at random over the
// whole set (an empty set: the view alone); the other set keeps what it showed.
TEST_P(UICameraRendererEnd, ShowsOneRandomFaceOfItsSetAndLeavesTheOtherSet) {
  const EndCase& c = GetParam();
  RoadSession session;
  UICameraRenderer* renderer = ShippedFaces(session);
  ASSERT_NE(renderer, nullptr);
  ASSERT_FALSE(renderer->uiCamera->ActiveSelf());
  Faces& shown = renderer->*c.shownSet;
  Faces& other = renderer->*c.otherSet;
  if (c.emptySet) shown.clear();
  // The other set as an earlier end of a run may have left it.
  other[0]->SetActive(false);
  other[1]->SetActive(true);

  std::set<int> picked;
  for (int end = 0; end < 60; ++end) {
    session.Channel(c.channel).Raise();
    EXPECT_TRUE(renderer->uiCamera->ActiveSelf());
    const std::vector<int> now = ShownIndices(shown);
    ASSERT_EQ(now.size(), c.emptySet ? 0u : 1u) << "end " << end;
    if (!now.empty()) picked.insert(now[0]);
    EXPECT_EQ(ShownIndices(other), std::vector<int>{1});
  }
  EXPECT_EQ(picked.size(), shown.size()) << "every face of the set shows now and then";
}

INSTANTIATE_TEST_SUITE_P(ShippedFaces, UICameraRendererEnd,
                         testing::Values(EndCase{"won", "GameWon", &UICameraRenderer::successFaces,
                                                 &UICameraRenderer::failFaces, false},
                                         EndCase{"lost", "GameLost", &UICameraRenderer::failFaces,
                                                 &UICameraRenderer::successFaces, false},
                                         EndCase{"won without success faces", "GameWon",
                                                 &UICameraRenderer::successFaces,
                                                 &UICameraRenderer::failFaces, true}),
                         Tests::ByCaseName{});

// SetActiveFaces with a negative index hides the view and the set; an index past the end shows
// the view and no face.
TEST(UICameraRendererSetActiveFaces, IndexOutsideTheSet) {
  RoadSession session;
  UICameraRenderer* renderer = ShippedFaces(session);
  ASSERT_NE(renderer, nullptr);
  const int count = static_cast<int>(renderer->successFaces.size());
  renderer->SetActiveFaces(renderer->successFaces, 0);
  renderer->SetActiveFaces(renderer->successFaces, count);
  EXPECT_TRUE(renderer->uiCamera->ActiveSelf());
  EXPECT_TRUE(ShownIndices(renderer->successFaces).empty());
  renderer->SetActiveFaces(renderer->successFaces, 1);
  renderer->SetActiveFaces(renderer->successFaces, -1);
  EXPECT_FALSE(renderer->uiCamera->ActiveSelf());
  EXPECT_TRUE(ShownIndices(renderer->successFaces).empty());
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
