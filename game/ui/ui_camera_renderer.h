#pragma once
// UICameraRenderer: the face that reacts to the end of a run. A win shows one of the success
// faces, a loss one of the fail faces, picked at random, in the face view (uiCamera) of the
// interface. Everything starts hidden, and a face stays until the main scene is loaded again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/events/void_game_event.h"

namespace Engine {
class ContentCheck;
}

namespace GameAssets::Scripts {

class UICameraRenderer : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UICameraRenderer";
  template <class B>
  static void Reflect(B& b) {
    b.Field("uiCamera", &UICameraRenderer::uiCamera);
    b.Field("successFaces", &UICameraRenderer::successFaces);
    b.Field("failFaces", &UICameraRenderer::failFaces);
    b.Field("onGameWon", &UICameraRenderer::onGameWon);
    b.Field("onGameLost", &UICameraRenderer::onGameLost);
  }

  // Authored in content; empty entries are skipped.
  Engine::Ref<Engine::SceneObject> uiCamera;  // the view the faces are shown in
  std::vector<Engine::Ref<Engine::SceneObject>> successFaces;
  std::vector<Engine::Ref<Engine::SceneObject>> failFaces;
  Framework::EventSystem::VoidGameEvent* onGameWon = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameLost = nullptr;

  // Hides the view and both face sets, then shows a random success face on every win and a
  // random fail face on every loss.
  void Awake() override;

  // Activates uiCamera when targetIndex is 0 or more and deactivates it otherwise; then
  // activates faces[targetIndex] and deactivates every other entry of `faces`. The other face
  // set is left as it is, and an index past the end shows the view with no face.
  void SetActiveFaces(const std::vector<Engine::Ref<Engine::SceneObject>>& faces, int targetIndex);

  void CheckContent(Engine::ContentCheck& check) const;
};

}  // namespace GameAssets::Scripts
