#pragma once
// Wall: a stat gate standing across the road. Bullets that hit a value wall (damage, fire rate,
// fire range) raise the number it shows, up to maxValue; when the character walks through it
// the character gains the wall's stat in proportion to that number, or one or two extra bullets
// per shot for a shot wall. A locked wall stands behind planks: each hit counts its unlockValue
// down and knocks planks off, and only once the counter is spent can the wall be raised or
// granted; walking into it while it is still locked sinks it for nothing. A wall grants at most
// once and then sinks into the ground.
//
// The level root calls Init once after the level has loaded. Everything else comes from trigger
// contacts: colliders tagged "Bullet" (their Bullet is read and given back to the bullet pool)
// and "Player"; other tags are ignored.
//
// Ownership: the planks are children of plankRoot; a thrown plank flies free for three seconds
// and then comes back under plankRoot, inactive. The tuning record, the boost values, the
// feedback services and the shared stats are assets that outlive the wall.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/bullet.h"
#include "game/game_configs.h"
#include "game/upgrade_configs.h"
#include "game/wall_type.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class Wall final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Wall";
  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &Wall::type);
    b.Field("value", &Wall::value);
    b.Field("maxValue", &Wall::maxValue);
    b.Field("locked", &Wall::locked);
    b.Field("unlockValue", &Wall::unlockValue);
    b.Field("wallPunchDuration", &Wall::wallPunchDuration);
    b.Field("punchValue", &Wall::punchValue);
    b.Field("punchEase", &Wall::punchEase);
    b.Field("configs", &Wall::configs);
    b.Field("upgradeConfigs", &Wall::upgradeConfigs);
    b.Field("hapticFeedback", &Wall::hapticFeedback);
    b.Field("cameraFeedback", &Wall::cameraFeedback);
    b.Field("collider", &Wall::collider);
    b.Field("panelRenderer", &Wall::panelRenderer);
    b.Field("pipeRenderer", &Wall::pipeRenderer);
    b.Field("titleText", &Wall::titleText);
    b.Field("valueText", &Wall::valueText);
    b.Field("plankValueText", &Wall::plankValueText);
    b.Field("doubleIcon", &Wall::doubleIcon);
    b.Field("tripleIcon", &Wall::tripleIcon);
    b.Field("enablePanelColor", &Wall::enablePanelColor);
    b.Field("disablePanelColor", &Wall::disablePanelColor);
    b.Field("powerPanelColor", &Wall::powerPanelColor);
    b.Field("enablePipeColor", &Wall::enablePipeColor);
    b.Field("disablePipeColor", &Wall::disablePipeColor);
    b.Field("powerPipeColor", &Wall::powerPipeColor);
    b.Field("plankRoot", &Wall::plankRoot);
    b.Field("planks", &Wall::planks);
    b.Field("fireRateValue", &Wall::fireRateValue);
    b.Field("fireRangeValue", &Wall::fireRangeValue);
    b.Field("shootCountValue", &Wall::shootCountValue);
    b.Field("damageValue", &Wall::damageValue);
    b.Method("Init", &Wall::Init);
    b.Method("RaiseValue", &Wall::RaiseValue);
    b.Method("PlayPunch", &Wall::PlayPunch);
    b.Method("PlayHide", &Wall::PlayHide);
  }

  // Authored in content. Every reference may be empty: a missing display is not shown, a missing
  // service gives no feedback, a missing stat variable receives no grant, and without configs the
  // tuning's defaults apply. What a wall lacks is reported when its content loads
  // (CheckContent).
  WallType type = WallType::Damage;
  float value = 0;      // the number shown; the starting number (may be negative)
  float maxValue = 50;  // bullets never raise value above this
  bool locked = false;  // starts behind planks
  int unlockValue = 3;  // bullet hits still needed to unlock
  float wallPunchDuration = 0.15f;
  Engine::Vector3 punchValue{0.2f, 0.2f, 0};
  Engine::Ease punchEase = Engine::Ease::Linear;
  GameConfigs* configs = nullptr;            // wallDamageMin, wallFireRateMin, wallFireRangeMin
  UpgradeConfigs* upgradeConfigs = nullptr;  // the level's wall boost
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::Utilities::CameraFeedback* cameraFeedback = nullptr;
  Engine::Ref<Engine::Collider> collider;           // the wall's trigger
  Engine::Ref<Engine::MeshRenderer> panelRenderer;  // its colour shows the wall's state
  Engine::Ref<Engine::MeshRenderer> pipeRenderer;   // the frame, coloured with the panel
  Engine::Ref<Engine::WorldText> titleText;
  Engine::Ref<Engine::WorldText> valueText;       // value walls only
  Engine::Ref<Engine::WorldText> plankValueText;  // remaining hits of a locked wall
  Engine::Ref<Engine::MeshRenderer> doubleIcon;   // shown by a DoubleShoot wall
  Engine::Ref<Engine::MeshRenderer> tripleIcon;   // shown by a TripleShoot wall
  Engine::Color enablePanelColor{1, 1, 1, 1};     // value wall at zero or more
  Engine::Color disablePanelColor{1, 1, 1, 1};    // value wall below zero
  Engine::Color powerPanelColor{1, 1, 1, 1};      // shot wall
  Engine::Color enablePipeColor{1, 1, 1, 1};
  Engine::Color disablePipeColor{1, 1, 1, 1};
  Engine::Color powerPipeColor{1, 1, 1, 1};
  Engine::Ref<Engine::SceneObject> plankRoot;          // shown only while locked at Init
  std::vector<Engine::Ref<Engine::Transform>> planks;  // in the order they are listed
  Framework::ScriptableVariables::FloatVariable* fireRateValue = nullptr;
  Framework::ScriptableVariables::FloatVariable* fireRangeValue = nullptr;
  Framework::ScriptableVariables::IntVariable* shootCountValue = nullptr;
  Framework::ScriptableVariables::FloatVariable* damageValue = nullptr;

  // Working state.
  Engine::Ref<Bullet> bullet;    // the bullet of the hit being handled
  Engine::Tween punchTween;      // the running punch, kept so that the next one can kill it
  float startValue = 0;          // value right after Init (boost included); floor for raising
  int startUnlockValue = 0;      // unlockValue at Init
  std::vector<bool> usedPlanks;  // one flag per entry of planks: already thrown

  // Without a collider reference the wall takes its own object's.
  void Awake() override;
  // At load: each reference the wall's type needs that content left empty, and a locked wall
  // that can never open or has no planks. The wall still works with what it has.
  void CheckContent(Engine::ContentCheck& check) const;
  // Called once by the level root after the level has loaded: adds the level's wall boost to a
  // value wall, records the starting numbers, shows the display of the type and the planks of a
  // locked wall, and writes the texts and colours.
  void Init();
  // Bullets raise or unlock the wall; the character claims it.
  void OnTriggerEnter(Engine::Collider& other) override;

  // Grants the wall's stat (a negative number grants nothing) and retires the wall: its
  // collider goes off, it punches and sinks.
  void RaiseValue();
  // Detaches one plank and throws it in an arc behind the wall, towards the approaching
  // character; three seconds of unscaled time later it is back under plankRoot, inactive.
  void ThrowPlank(Engine::Transform& plank);
  // Scale punch of the wall; a punch still running is dropped and the scale reset first.
  void PlayPunch();
  // Plays the claim sound and sinks the wall 5 units over half a second, then deactivates it.
  void PlayHide();
  // "+5", "+2.5", "-3": value in its shortest form with a plus sign at zero or more.
  void UpdateValueText();
  // "-3": the hits still needed.
  void UpdatePlankValueText();
  // Power colours for a shot wall; enable or disable colours for a value wall by its sign.
  void UpdateColor();
  void SetMaterials(const Engine::Color& panelColor, const Engine::Color& pipeColor);

  // The title of a wall type: "Damage", "Fire Rate", "Fire Range", "Double Shoot",
  // "Triple Shoot" (empty for a number outside the type list).
  static const char* Title(WallType type);
  // True for Damage, FireRate and FireRange.
  static bool IsValueWall(WallType type);

 private:
  void OnBulletHit(Bullet& hit);
  void PlayHitFeedback();
  void PlayCrush();
};

}  // namespace GameAssets::Scripts
