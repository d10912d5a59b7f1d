#include "game/ui/ui_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/data/content_check.h"
#include "engine/streams/subscription.h"
#include "framework/events/owned_reaction.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/sfx_player.h"

namespace GameAssets::Scripts {
namespace {

// Takes one code listener off a button's click callback when its subscription is disposed. The
// listener itself holds the only owning pointer, so a button destroyed first takes the host
// with it and the subscription's later dispose finds nothing to do.
class ClickListenerHost final : public Engine::SubscriptionHost {
 public:
  explicit ClickListenerHost(Engine::Button& button) : button_(button) {}
  void Unsubscribe(uint64_t id) override {
    if (Engine::Button* button = button_.Get()) button->onClick.RemoveListener(id);
  }

 private:
  Engine::Ref<Engine::Button> button_;
};

// The clicks of `button` as a subscription, so that it can end with a scene object.
Engine::Subscription SubscribeClicks(Engine::Button& button, std::function<void()> reaction) {
  auto host = std::make_shared<ClickListenerHost>(button);
  const Engine::CallbackListenerId id =
      button.AddListener([host, reaction = std::move(reaction)] { reaction(); });
  return Engine::Subscription(host, id);
}

}  // namespace

void UISettings::Awake() {
  const Engine::Ref<UISettings> self(this);
  // Each click reads the component through `self`, so a click that arrives while the object is
  // being torn down finds nothing to act on.
  const auto react = [self](void (*reaction)(UISettings&)) {
    return [self, reaction] {
      if (UISettings* settings = self.Get()) reaction(*settings);
    };
  };

  Framework::EventSystem::ReactWhileAlive(onNextLevelLoaded, *this, [](UISettings& settings) {
    settings.RaiseHapticEvent();
    settings.RaiseSoundEvent();
  });

  const auto onClick = [this](const Engine::Ref<Engine::Button>& button,
                              std::function<void()> reaction) {
    if (Engine::Button* target = button.Get())
      SubscribeClicks(*target, std::move(reaction)).AddTo(GetSceneObject());
  };
  onClick(settingButton, react([](UISettings& settings) { settings.RaiseSettingsEvent(); }));
  onClick(soundButton, react([](UISettings& settings) {
            if (SFXPlayer* sound = SFXPlayer::Instance()) sound->SetActive(!sound->IsActive());
            settings.RaiseSoundEvent();
          }));
  onClick(hapticButton, react([](UISettings& settings) {
            if (settings.haptic) settings.haptic->SetActive(!settings.haptic->IsActive());
            settings.RaiseHapticEvent();
          }));
  // The game has no privacy page: the button is heard like the others and changes nothing.
  onClick(privacyButton, [] {});
}

void UISettings::RaiseSettingsEvent() {
  const bool wasEnabled = settingsIsEnabled;
  settingsIsEnabled = !settingsIsEnabled;
  if (wasEnabled)
    onDisableSettings.Invoke();
  else
    onEnableSettings.Invoke();
}

void UISettings::RaiseHapticEvent() {
  if (!haptic) return;
  if (haptic->IsActive())
    onEnableHaptic.Invoke();
  else
    onDisableHaptic.Invoke();
}

void UISettings::RaiseSoundEvent() {
  const SFXPlayer* sound = SFXPlayer::Instance();
  if (!sound) return;
  if (sound->IsActive())
    onEnableSound.Invoke();
  else
    onDisableSound.Invoke();
}

void UISettings::CheckContent(Engine::ContentCheck& check) const {
  const auto need = [&check](bool present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  need(haptic != nullptr, "haptic", "the vibration switch neither flips nor shows its state");
  need(static_cast<bool>(settingButton), "settingButton", "the panel never opens");
  need(static_cast<bool>(soundButton), "soundButton", "sound cannot be switched");
  need(static_cast<bool>(hapticButton), "hapticButton", "vibration cannot be switched");
  need(onNextLevelLoaded != nullptr, "onNextLevelLoaded",
       "the switches show their saved state only after a tap");
}

}  // namespace GameAssets::Scripts
