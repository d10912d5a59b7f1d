/*
 * Routes the win and loss channels into one switch, SetActiveFaces, which turns the shared view on
 * or off and selects within the set it is given. Awake first calls it with -1 for each set to hide
 * everything, then registers the two reactions, which call it with a random index.
 */
#include "game/ui/ui_camera_renderer.h"

#include <cstddef>

#include "engine/core/random.h"
#include "engine/data/content_check.h"
#include "framework/events/owned_reaction.h"

namespace GameAssets::Scripts {
namespace {

// A uniformly random index of `faces`; 0 for an empty set, which shows the view alone.
int RandomFace(const std::vector<Engine::Ref<Engine::SceneObject>>& faces) {
  return Engine::Random::Range(0, static_cast<int>(faces.size()));
}

}  // namespace

void UICameraRenderer::Awake() {
  SetActiveFaces(successFaces, -1);
  SetActiveFaces(failFaces, -1);

  Framework::EventSystem::ReactWhileAlive(onGameWon, *this, [](UICameraRenderer& renderer) {
    renderer.SetActiveFaces(renderer.successFaces, RandomFace(renderer.successFaces));
  });
  Framework::EventSystem::ReactWhileAlive(onGameLost, *this, [](UICameraRenderer& renderer) {
    renderer.SetActiveFaces(renderer.failFaces, RandomFace(renderer.failFaces));
  });
}

void UICameraRenderer::SetActiveFaces(const std::vector<Engine::Ref<Engine::SceneObject>>& faces,
                                      int targetIndex) {
  // The view follows the sign of the index alone, so index 0 with an empty set still turns it on.
  if (Engine::SceneObject* view = uiCamera.Get()) view->SetActive(targetIndex >= 0);
  // With three faces and targetIndex 1 the entries get false, true, false; with -1 the sign test
  // makes them all false.
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (Engine::SceneObject* face = faces[i].Get())
      face->SetActive(targetIndex >= 0 && static_cast<std::size_t>(targetIndex) == i);
}

void UICameraRenderer::CheckContent(Engine::ContentCheck& check) const {
  if (!uiCamera) check.Warning("uiCamera", "no uiCamera", "the faces show without their view");
}

}  // namespace GameAssets::Scripts
