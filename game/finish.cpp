/*
 * Builds the row of walls behind the finish line, watches for the character crossing the line and
 * keeps the high score with its marker. Start lays out the steps and subscribes the line check,
 * which stays idle until CheckPlayer arms it. UpdateSteps starts the timer that shows only the
 * steps near the character. Each step reports a touch through the callback given to it in
 * BuildSteps; the furthest one is kept in targetStep, from which CheckHighScore derives the score.
 */
#include "game/finish.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/fx/fx_registry.h"
#include "engine/tween/tweens.h"
#include "game/finish_step.h"
#include "game/player.h"

namespace GameAssets::Scripts {
namespace {

// The marker starts its slide this far short of the new high score.
constexpr float kMarkerSlideFrom = 15;
constexpr float kMarkerSlideDuration = 0.5f;
// The high score is the touched step's distance less this, so the marker stands just before
// the wall that stopped the run.
constexpr float kScoreBeforeWall = 3;
// The visibility timer looks again once a second.
constexpr float kVisibilityPeriod = 1;
// Steps piled up on the line would all show at once and every wall would touch every other:
// without a positive distance the steps keep the tuning's default spacing.
constexpr float kDefaultFinishDistance = 22;

float StepSpacing(const GameConfigs& tuning) {
  const float distance = tuning.FinishDistance();
  return distance > 0 ? distance : kDefaultFinishDistance;
}

}  // namespace

void Finish::CheckContent(Engine::ContentCheck& check) const {
  if (!configs) check.Warning("configs", "no configs", "no steps are built");
  if (!step) check.Warning("step", "no step", "no steps are built");
  if (configs) {
    // The checks read the raw authored fields, so the report quotes the number as it stands in the
    // content.
    if (configs->finishWallCount <= 0)
      check.Warning("configs",
                    fmt::format("a finishWallCount of {} in its configs", configs->finishWallCount),
                    "no steps are built");
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // reported too.
    if (!(configs->finishDistance > 0))
      check.Warning("configs",
                    fmt::format("a finishDistance of {} in its configs", configs->finishDistance),
                    fmt::format("the steps stand {} apart", kDefaultFinishDistance));
    if (!(configs->finishMinDistance < configs->finishMaxDistance))
      check.Warning("configs",
                    fmt::format("a finishMinDistance of {} in its configs, not below its "
                                "finishMaxDistance of {}",
                                configs->finishMinDistance, configs->finishMaxDistance),
                    "no step is ever shown");
  }
  if (!highScore) check.Warning("highScore", "no highScore", "the high score is only stored");
  if (!onFinished) check.Warning("onFinished", "no onFinished", "nothing hears the finish");
  if (std::any_of(bonusObjects.begin(), bonusObjects.end(),
                  [](const auto& bonus) { return !bonus; }))
    check.Warning("bonusObjects", "an empty entry in bonusObjects", "it is skipped");
}

void Finish::Start() {
  // The steps come first: they are copied under this object, and Prepare must find their bursts
  // there.
  BuildSteps();
  // The walls' bursts wait switched off until bullets break them at the end of the run.
  Engine::FxRegistry::Prepare(GetSceneObject());
  PlaceMarker();
  WatchLine();
}

void Finish::WatchLine() {
  // Both Start and CheckPlayer come through here; the test keeps a second call from subscribing
  // again.
  if (!positionDisposable.IsActive())
    positionDisposable = GetWorld().EveryUpdate().Subscribe([this] { CheckLine(); });
}

float Finish::StepCount(const GameConfigs& tuning, int index) {
  const std::vector<float>& values = tuning.FinishValues();
  const std::size_t at = static_cast<std::size_t>(index);
  if (at < values.size()) return values[at];
  const float last = values.empty() ? 0.0f : values.back();
  const int beyond = values.empty() ? index + 1 : index - static_cast<int>(values.size()) + 1;
  return last + tuning.NextFinishValue() * static_cast<float>(beyond);
}

void Finish::BuildSteps() {
  // Cleared before the early returns, so a rebuild that cannot go ahead leaves an empty list
  // rather than the old steps.
  steps.clear();
  FinishStep* templ = step.Get();
  if (!configs || !templ) return;
  const int count = configs->FinishWallCount();
  if (count <= 0) return;
  Engine::Transform& line = GetTransform();
  const Engine::Vector3 origin = line.Position();
  const Engine::Vector3 forward = line.Forward();
  const float distance = StepSpacing(*configs);
  steps.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The factor i + 1 keeps the line itself clear: at a spacing of 22 the first step stands 22
    // past it and the second 44.
    const Engine::Vector3 at = origin + forward * (distance * static_cast<float>(i + 1));
    Engine::SceneObject& copy =
        GetWorld().Instantiate(templ->GetSceneObject(), at, Engine::Quaternion(1, 0, 0, 0), &line);
    FinishStep* made = copy.GetComponent<FinishStep>();
    // Listed even when the copy has no FinishStep, so users of the list have to test each entry
    // for null.
    steps.emplace_back(made);
    if (made) made->Init(StepCount(*configs, i), i, [this](FinishStep& s) { OnTriggerPlayer(s); });
    // Hidden until the visibility timer finds the step within range of the character.
    copy.SetActive(false);
  }
  // The count is positive here, so front and back exist. Starting at the first step gives
  // CheckHighScore a result even if no step is touched.
  targetStep = steps.front();
  if (FinishStep* last = steps.back().Get()) last->Immortal();
}

void Finish::PlaceMarker() {
  Engine::Transform* marker = highScore.Get();
  if (!marker) return;
  const float stored = GetHighScore();
  // An absent score reads as 0, so the marker stays hidden until a positive one is stored.
  if (stored > 0) {
    marker->GetSceneObject().SetActive(true);
    marker->SetLocalPosition(Engine::Vector3(0, 0, stored));
  } else {
    marker->GetSceneObject().SetActive(false);
  }
}

void Finish::UpdateSteps() {
  Player* runner = Player::Instance();
  target = runner ? &runner->GetTransform() : nullptr;
  // Ends the earlier timer first, so a repeated call leaves one timer running.
  disposable.Dispose();
  disposable = GetWorld().Timers().Schedule(kVisibilityPeriod, kVisibilityPeriod,
                                            [this](int64_t) { ShowStepsNearTarget(); });
}

void Finish::ShowStepsNearTarget() {
  const Engine::Transform* character = target.Get();
  if (!character || !configs) return;
  const float playerZ = character->Position().z;
  const float minDistance = configs->FinishMinDistance();
  const float maxDistance = configs->FinishMaxDistance();
  for (const auto& each : steps) {
    FinishStep* s = each.Get();
    if (!s) continue;
    dis = s->GetTransform().Position().z - playerZ;
    // Both limits are exclusive and dis is negative behind the character: with limits of -5 and
    // 60, a step 40 ahead is shown and one 10 behind is hidden.
    s->GetSceneObject().SetActive(minDistance < dis && dis < maxDistance);
  }
}

void Finish::CheckPlayer() {
  Player* runner = Player::Instance();
  player = runner ? &runner->GetTransform() : nullptr;
  // Set after the character is looked up, and cleared by the crossing, so each call arms the
  // finish for one crossing.
  watchingLine = true;
  WatchLine();
}

void Finish::CheckLine() {
  if (!watchingLine) return;
  const Engine::Transform* character = player.Get();
  // Without a character the check stays armed and goes on waiting. Standing exactly on the line
  // does not count as crossing it.
  if (!character || !(character->Position().z > GetTransform().Position().z)) return;
  // Disarmed before the event is raised, so a listener that calls CheckPlayer again is not
  // overruled afterwards.
  watchingLine = false;
  crossed = true;
  for (const auto& bonus : bonusObjects)
    if (Engine::SceneObject* shown = bonus.Get()) shown->SetActive(true);
  if (onFinished) onFinished->Raise();
}

void Finish::OnTriggerPlayer(FinishStep& touched) {
  const FinishStep* furthest = targetStep.Get();
  // Touches may come in any order; a nearer step never replaces a further one.
  if (!furthest || touched.Position() > furthest->Position()) targetStep = &touched;
}

void Finish::CheckHighScore() {
  const FinishStep* reached = targetStep.Get();
  if (!reached) return;
  const float score = reached->Position() - kScoreBeforeWall;
  // An equal score is no record, so the marker does not slide again for it.
  if (!(score > GetHighScore())) return;
  // Stored before the marker is looked up, so the record is kept without one.
  SetHighScore(score);
  Engine::Transform* marker = highScore.Get();
  if (!marker) return;
  marker->GetSceneObject().SetActive(true);
  // A step at 44 scores 41: the marker is set at 26 and slides the last 15 units to 41.
  marker->SetLocalPosition(Engine::Vector3(0, 0, score - kMarkerSlideFrom));
  Engine::Tweens::LocalMoveZ(*marker, score, kMarkerSlideDuration);
}

float Finish::GetHighScore() const { return GetWorld().Prefs().GetFloat(kHighScoreKey, 0); }

void Finish::SetHighScore(float value) { GetWorld().Prefs().SetFloat(kHighScoreKey, value); }

}  // namespace GameAssets::Scripts
