/*
 * Prepares one row of walls and later carries their contacts to whoever owns the step. Init must
 * run before play: it stores the callback, number and index, then hands the step itself to each
 * wall's Setup. From then on a wall can call TriggerPlayer, which passes the step on through the
 * stored callback. The index alone decides both the colour band and the label.
 */
#include "game/finish_step.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/content_check.h"
#include "game/finish_wall.h"

namespace GameAssets::Scripts {

void FinishStep::CheckContent(Engine::ContentCheck& check) const {
  if (walls.empty()) check.Warning("walls", "no walls", "the character runs through the step");
  if (std::any_of(walls.begin(), walls.end(), [](const auto& wall) { return !wall; }))
    check.Warning("walls", "an empty entry in walls", "it is skipped");
  if (!multipleText)
    check.Warning("multipleText", "no multipleText", "the multiplier is not shown");
  if (colors.size() < static_cast<std::size_t>(FinishWall::kColorBands))
    check.Warning(
        "colors",
        fmt::format("{} colors for {} colour bands", colors.size(), FinishWall::kColorBands),
        colors.empty() ? "the multiplier keeps its colour" : "the higher bands take the last one");
}

// The highest band returned, 3, has to stay FinishWall::kColorBands - 1, because the colour lists
// are checked against that constant. A negative index falls into band 0.
int FinishStep::ColorBand(int index) {
  if (index < 5) return 0;
  if (index < 10) return 1;
  if (index < 15) return 2;
  return 3;
}

std::string FinishStep::MultipleLabel(int index) {
  const float multiple = static_cast<float>(index) * 0.1f + 1;
  char text[32];
  if (index % 10 != 0) {
    std::snprintf(text, sizeof text, "X%.1f", static_cast<double>(multiple));
  } else {
    // The cast truncates, which is harmless here: 0.1f lies slightly above a tenth, so index 20
    // gives 3 and "X3", not 2.999 and "X2". Index 25 takes the other branch and gives "X3.5".
    std::snprintf(text, sizeof text, "X%d", static_cast<int>(multiple));
  }
  return text;
}

void FinishStep::Init(float stepCount, int multiple, std::function<void(FinishStep&)> onTrigger) {
  onTriggerPlayer = std::move(onTrigger);
  count = stepCount;
  stepIndex = multiple;
  const int band = ColorBand(stepIndex);
  for (const auto& wall : walls)
    if (FinishWall* brick = wall.Get()) brick->Setup(*this, count, band);
  if (multipleText) {
    // An empty list must be ruled out first, since size() - 1 would wrap around. With two colours,
    // band 3 takes colors[1].
    if (!colors.empty())
      multipleText->color =
          colors[band < static_cast<int>(colors.size()) ? static_cast<std::size_t>(band)
                                                        : colors.size() - 1];
    multipleText->SetText(MultipleLabel(stepIndex));
  }
}

void FinishStep::Immortal() {
  for (const auto& wall : walls)
    if (FinishWall* brick = wall.Get()) brick->Immortal();
}

void FinishStep::TriggerPlayer() {
  // Calling an empty std::function throws, so a contact on a step without a callback is dropped
  // here.
  if (onTriggerPlayer) onTriggerPlayer(*this);
}

float FinishStep::Position() const { return GetTransform().LocalPosition().z; }

}  // namespace GameAssets::Scripts
