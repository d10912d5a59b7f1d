#include "game/finish_step.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/finish_wall.h"

namespace GameAssets::Scripts {

void FinishStep::ReportContent() const {
  std::string missing;
  const auto lack = [&missing](bool absent, const char* what) {
    if (!absent) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  lack(walls.empty(), "no walls (the character runs through the step)");
  bool emptyWall = false;
  for (const auto& wall : walls) emptyWall = emptyWall || !wall;
  lack(emptyWall, "an empty entry in walls");
  lack(!multipleText, "no multipleText");
  lack(colors.size() < static_cast<std::size_t>(FinishWall::kColorBands),
       "fewer than 4 colors (the higher bands take the last one)");
  if (missing.empty()) return;
  Engine::Log::Warningf("FinishStep: {}, {}, the step goes on without what it lacks", missing,
                        FinishObjectPlace(GetSceneObject()));
}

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
  if (onTriggerPlayer) onTriggerPlayer(*this);
}

float FinishStep::Position() const { return GetTransform().LocalPosition().z; }

}  // namespace GameAssets::Scripts
