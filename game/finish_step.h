#pragma once
// FinishStep: one multiplier step of the finish zone, a row of brick walls that all start with
// the step's number. The finish copies its step template once per step and calls Init on each
// copy; the step then sets its walls up in the colours of its band and writes its multiplier
// ("X1", "X1.1", ... "X2", ...). A wall the character runs into reports its step through the
// callback the finish handed over.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/world_text.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class FinishWall;

class FinishStep : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "FinishStep";
  template <class B>
  static void Reflect(B& b) {
    b.Field("walls", &FinishStep::walls);
    b.Field("multipleText", &FinishStep::multipleText);
    b.Field("colors", &FinishStep::colors);
    b.Method("Immortal", &FinishStep::Immortal);
    b.Method("TriggerPlayer", &FinishStep::TriggerPlayer);
    b.Method("TriggerBullet", &FinishStep::TriggerBullet);
  }

  // Authored in content. Empty entries of walls are skipped; without multipleText the multiplier
  // is not shown; with fewer colours than bands the last colour serves the higher bands.
  std::vector<Engine::Ref<FinishWall>> walls;
  Engine::Ref<Engine::WorldText> multipleText;
  std::vector<Engine::Color> colors;  // multiplier colour per colour band

  // Working state.
  std::function<void(FinishStep&)> onTriggerPlayer;
  float count = 0;    // the number every wall starts with
  int stepIndex = 0;  // index of the step in the finish's list

  // Reports at load what the step's content lacks (its walls check their own).
  void CheckContent(Engine::ContentCheck& check) const;

  // Step `multiple` of the finish, its walls at `count`; `onTrigger` hears the character's
  // contact with one of its walls.
  void Init(float stepCount, int multiple, std::function<void(FinishStep&)> onTrigger);
  // Every wall of the step stops bursting.
  void Immortal();
  void TriggerPlayer();
  // Bullets need nothing from the step: the walls count their hits themselves.
  void TriggerBullet() {}

  float Count() const { return count; }
  float Multiple() const { return static_cast<float>(stepIndex) * 0.1f + 1; }
  float Position() const;

  // The colour band of a step index: 0 for steps 0-4, 1 for 5-9, 2 for 10-14, 3 from 15 on.
  static int ColorBand(int index);
  // "X1", "X1.1", "X2.5": the multiplier of step `index`, with one decimal except on every tenth.
  static std::string MultipleLabel(int index);
};

}  // namespace GameAssets::Scripts
