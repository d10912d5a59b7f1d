// The settings panel of the shipped main scene: opening and closing it, the sound and vibration
// switches with their pictures, the level load that shows the saved switches, the privacy
// button, and the end of its listeners with its object.

#include "game/ui/ui_settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/sfx_player.h"
#include "game/support/road_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

constexpr const char* kSoundKey = "soundEnabled";
constexpr const char* kVibrationKey = "Vibrate_Enabled";

// The six callbacks of one panel, logged by name in the order they run. Listeners run after the
// content's entries, so a logged callback has already switched its pictures.
class CallbackLog {
 public:
  explicit CallbackLog(UISettings& settings) {
    Listen(settings.onEnableSettings, "onEnableSettings");
    Listen(settings.onDisableSettings, "onDisableSettings");
    Listen(settings.onEnableHaptic, "onEnableHaptic");
    Listen(settings.onDisableHaptic, "onDisableHaptic");
    Listen(settings.onEnableSound, "onEnableSound");
    Listen(settings.onDisableSound, "onDisableSound");
  }
  CallbackLog(const CallbackLog&) = delete;
  CallbackLog& operator=(const CallbackLog&) = delete;

  std::vector<std::string> entries;

 private:
  void Listen(Engine::BoundCallback& callback, const char* name) {
    callback.AddListener([this, name] { entries.emplace_back(name); });
  }
};

class SettingsPanel : public testing::Test {
 protected:
  SettingsPanel() : settings(session.world.FindObjectOfType<UISettings>()) {}

  // An object of the panel by its path below the panel's root; fails the test when it is missing.
  Engine::SceneObject& Part(const char* path) const {
    Engine::Transform* found = settings ? settings->GetTransform().Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << "the shipped panel has no " << path;
    return found ? found->GetSceneObject() : settings->GetSceneObject();
  }
  bool Shown(const char* path) const { return Part(path).ActiveSelf(); }
  int Saved(const char* key) { return session.world.Prefs().GetInt(key, 0); }

  Engine::SilentAudioBackend audio;
  Engine::ScopedAudioBackend installed{audio};
  RoadSession session;
  UISettings* settings;
};

// A real tap on each spot: the settings button opens the closed panel and closes the open one,
// starting with onEnableSettings, and it stays reachable over the open card.
TEST_F(SettingsPanel, TapsOnTheSettingsButtonAlternateOpenAndClose) {
  ASSERT_NE(settings, nullptr);
  Engine::UiSystem& ui = Engine::UiSystem::Of(session.world);
  ui.ConnectInput(session.world);
  CallbackLog log(*settings);
  ASSERT_FALSE(Shown("Panel"));

  const auto* rect = Part("SettingsButton").GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const Engine::Vector2 centre = rect->ScreenRect().Center();
  // Fingers come from the top left of the screen.
  const Engine::Vector2 spot{centre.x, static_cast<float>(ui.ScreenSize().y) - centre.y};

  const std::vector<std::string> expected = {"onEnableSettings", "onDisableSettings",
                                             "onEnableSettings"};
  for (std::size_t tap = 0; tap < expected.size(); ++tap) {
    session.input.Drag(0, spot, spot, 0);
    session.Run(0.1f);
    ASSERT_EQ(log.entries.size(), tap + 1) << "tap " << tap;
    EXPECT_EQ(log.entries[tap], expected[tap]);
    EXPECT_EQ(Shown("Panel"), tap % 2 == 0) << "tap " << tap;
    EXPECT_EQ(settings->settingsIsEnabled, tap % 2 == 0) << "tap " << tap;
  }
}

// A tap on a switch flips its saved value (stored inverted: 1 is off), shows the matching
// picture and runs the matching callback; the second tap undoes all of it. Sound also drives
// the master volume.
struct SwitchCase {
  const char* name;
  Engine::Ref<Engine::Button> UISettings::*button;
  const char* key;
  const char* picture;  // the switch's button below the panel's root
  const char* onCallback;
  const char* offCallback;
  bool drivesVolume;
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SettingsSwitch : public SettingsPanel, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitch, ATapFlipsTheSavedSwitchAndASecondTapFlipsItBack) {
  const SwitchCase& c = GetParam();
  ASSERT_NE(settings, nullptr);
  Engine::Button* button = (settings->*c.button).Get();
  ASSERT_NE(button, nullptr);
  CallbackLog log(*settings);
  const std::string on = std::string(c.picture) + "/On";
  const std::string off = std::string(c.picture) + "/Off";

  struct Tap {
    int saved;
    float volume;
    const char* callback;
  };
  const Tap taps[] = {{1, 0, c.offCallback}, {0, 1, c.onCallback}};
  for (const Tap& tap : taps) {
    log.entries.clear();
    button->Click();
    EXPECT_EQ(Saved(c.key), tap.saved);
    EXPECT_EQ(log.entries, std::vector<std::string>{tap.callback});
    EXPECT_EQ(Shown(off.c_str()), tap.saved == 1);
    EXPECT_EQ(Shown(on.c_str()), tap.saved == 0);
    if (c.drivesVolume) {
      EXPECT_EQ(Engine::Audio::MasterVolume(), tap.volume);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedPanel, SettingsSwitch,
                         testing::Values(SwitchCase{"sound", &UISettings::soundButton, kSoundKey,
                                                    "Panel/SoundButton", "onEnableSound",
                                                    "onDisableSound", true},
                                         SwitchCase{"vibration", &UISettings::hapticButton,
                                                    kVibrationKey, "Panel/VibrationButton",
                                                    "onEnableHaptic", "onDisableHaptic", false}),
                         Tests::ByCaseName{});

// Every level load shows the saved switches: one haptic callback, then one sound callback,
// each chosen by what is saved, and the pictures to match.
struct LoadCase {
  const char* name;
  int soundSaved;
  int vibrationSaved;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class SettingsAtLevelLoad : public SettingsPanel, public testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsAtLevelLoad, EachLoadRunsOneHapticThenOneSoundCallbackFromTheSavedSwitches) {
  const LoadCase& c = GetParam();
  ASSERT_NE(settings, nullptr);
  session.world.Prefs().SetInt(kSoundKey, c.soundSaved);
  session.world.Prefs().SetInt(kVibrationKey, c.vibrationSaved);
  CallbackLog log(*settings);
  const std::vector<std::string> once = {
      c.vibrationSaved == 0 ? "onEnableHaptic" : "onDisableHaptic",
      c.soundSaved == 0 ? "onEnableSound" : "onDisableSound"};

  for (int load = 1; load <= 2; ++load) {
    log.entries.clear();
    session.Channel("NextLevelLoaded").Raise();
    EXPECT_EQ(log.entries, once) << "load " << load;
    EXPECT_EQ(Shown("Panel/SoundButton/On"), c.soundSaved == 0);
    EXPECT_EQ(Shown("Panel/SoundButton/Off"), c.soundSaved != 0);
    EXPECT_EQ(Shown("Panel/VibrationButton/On"), c.vibrationSaved == 0);
    EXPECT_EQ(Shown("Panel/VibrationButton/Off"), c.vibrationSaved != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedPanel, SettingsAtLevelLoad,
                         testing::Values(LoadCase{"both on", 0, 0}, LoadCase{"sound off", 1, 0},
                                         LoadCase{"vibration off", 0, 1},
                                         LoadCase{"both off", 1, 1}),
                         Tests::ByCaseName{});

// The privacy button has no behaviour: no switch, volume, picture, callback or panel state moves.
TEST_F(SettingsPanel, APrivacyTapChangesNothing) {
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->privacyButton);
  settings->settingButton->Click();
  session.world.Prefs().SetInt(kSoundKey, 1);
  Engine::Audio::SetMasterVolume(0.5f);
  CallbackLog log(*settings);
  const char* pictures[] = {"Panel/SoundButton/On", "Panel/SoundButton/Off",
                            "Panel/VibrationButton/On", "Panel/VibrationButton/Off"};
  std::vector<bool> before;
  for (const char* picture : pictures) before.push_back(Shown(picture));

  settings->privacyButton->Click();
  session.Run(0.1f);

  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(Saved(kSoundKey), 1);
  EXPECT_FALSE(session.world.Prefs().HasKey(kVibrationKey));
  EXPECT_EQ(Engine::Audio::MasterVolume(), 0.5f);
  EXPECT_TRUE(settings->settingsIsEnabled);
  EXPECT_TRUE(Shown("Panel"));
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Shown(pictures[i]), before[i]);
}

// Buttons that outlive the panel's object (here on an object of their own) keep no listener of
// it, and their clicks no longer flip anything.
TEST_F(SettingsPanel, ButtonsKeepNoListenerOnceThePanelObjectIsGone) {
  Engine::World& world = session.world;
  Engine::SceneObject& buttons = world.CreateObject("Buttons");
  Engine::SceneObject& holder = world.CreateObject("Settings");
  holder.SetActive(false);
  auto* panel = holder.AddComponent<UISettings>();
  panel->haptic = &session.Asset<Framework::Utilities::HapticFeedback>("HapticFeedback");
  panel->onNextLevelLoaded = &session.Channel("NextLevelLoaded");
  const auto add = [&buttons] { return buttons.AddComponent<Engine::Button>(); };
  panel->settingButton = add();
  panel->soundButton = add();
  panel->hapticButton = add();
  panel->privacyButton = add();
  holder.SetActive(true);
  const std::vector<Engine::Button*> all = {panel->settingButton.Get(), panel->soundButton.Get(),
                                            panel->hapticButton.Get(), panel->privacyButton.Get()};
  for (Engine::Button* button : all) ASSERT_EQ(button->onClick.ListenerCount(), 1);

  world.Destroy(&holder);
  session.Run(0.1f);
  for (Engine::Button* button : all) {
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
    button->Click();
  }
  session.Channel("NextLevelLoaded").Raise();
  EXPECT_EQ(Saved(kSoundKey), 0);
  EXPECT_EQ(Saved(kVibrationKey), 0);
  ASSERT_NE(SFXPlayer::Instance(), nullptr);
  EXPECT_TRUE(SFXPlayer::Instance()->IsActive());
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
