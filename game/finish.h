#pragma once
// Finish: the end of every level, a finish line followed by a long row of multiplier steps of
// brick walls. At start it builds finishWallCount steps from its step template, finishDistance
// apart beyond the line, all hidden, and shows the stored high score with its marker. From the
// game start a once-a-second timer shows only the steps inside the distance window around the
// character, so that far steps cost nothing. Once armed by the last bullet collector, the first
// frame the character is past the line shows the bonus objects and raises the finished channel.
// The furthest step the character touched becomes the high score at the end of the run.
//
// Ownership: the steps are children of the finish and live as long as it does; the timer and the
// per-frame check end with it. The tuning record and the channel are assets that outlive it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"
#include "game/game_configs.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class FinishStep;

class Finish : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Finish";
  // Where the high score is kept.
  static constexpr const char* kHighScoreKey = "_highScore";

  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &Finish::configs);
    b.Field("step", &Finish::step);
    b.Field("highScore", &Finish::highScore);
    b.Field("bonusObjects", &Finish::bonusObjects);
    b.Field("onFinished", &Finish::onFinished);
    b.Method("UpdateSteps", &Finish::UpdateSteps);
    b.Method("CheckPlayer", &Finish::CheckPlayer);
    b.Method("CheckHighScore", &Finish::CheckHighScore);
  }

  // Authored in content. Without configs or a step template no steps are built (the run then
  // never meets a wall); without the marker the high score is only stored; a missing channel is
  // never raised. CheckContent says what a finish lacks.
  GameConfigs* configs = nullptr;  // finishWallCount, finishDistance, finishValues, window
  Engine::Ref<FinishStep> step;    // template of every step, kept inactive
  Engine::Ref<Engine::Transform> highScore;                    // the marker, a child of the finish
  std::vector<Engine::Ref<Engine::SceneObject>> bonusObjects;  // shown at the finish line
  Framework::EventSystem::VoidGameEvent* onFinished = nullptr;

  // Working state.
  Engine::Subscription disposable;  // the step-visibility timer
  // The per-frame finish-line check, subscribed at Start so that arming the line in play does not
  // grow the world's list of per-frame callbacks; it checks only while `watchingLine`.
  Engine::Subscription positionDisposable;
  bool watchingLine = false;
  std::vector<Engine::Ref<FinishStep>> steps;  // index 0 nearest to the line
  Engine::Ref<FinishStep> targetStep;          // the furthest step touched; step 0 at first
  Engine::Ref<Engine::Transform> target;       // the character, for the visibility timer
  Engine::Ref<Engine::Transform> player;       // the character, for the finish-line check
  float dis = 0;                               // the last distance the timer computed

  // Reports at load what the finish's content lacks, its tuning included.
  void CheckContent(Engine::ContentCheck& check) const;

  // Builds the steps and places the high-score marker.
  void Start() override;

  // From the game start: once a second, each step is shown exactly while its Z minus the
  // character's Z lies strictly between finishMinDistance and finishMaxDistance.
  void UpdateSteps();
  // After the last bullet collector: each frame, until the character is past the line.
  void CheckPlayer();
  // The callback of every step: remembers the furthest step touched, never moving back.
  void OnTriggerPlayer(FinishStep& touched);
  // At the end of a run that crossed the line: the furthest step touched, less 3, becomes the
  // high score if it beats the stored one, and the marker slides there.
  void CheckHighScore();
  float GetHighScore() const;
  void SetHighScore(float value);

  // Whether the character crossed the line in this run.
  bool Crossed() const { return crossed; }

  // The number of step `index`: finishValues[index], and beyond the end of the list the last
  // value raised by nextFinishValue for every further step.
  static float StepCount(const GameConfigs& tuning, int index);

 private:
  void BuildSteps();
  void PlaceMarker();
  void ShowStepsNearTarget();
  void CheckLine();
  // Subscribes the finish-line check unless it is already.
  void WatchLine();

  bool crossed = false;
};

}  // namespace GameAssets::Scripts
