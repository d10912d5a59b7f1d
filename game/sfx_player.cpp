/*
 * Plays one-shot sounds through two audio sources and keeps the saved sound switch in step with
 * the master volume. Awake settles which copy stays, and Start and Update do nothing on the
 * others. PlayThrow and Update share throwLeftTime: a throw during the countdown refills it and
 * lifts the pitch, and Update drops the pitch to 1 when it runs out.
 */
#include "game/sfx_player.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/finite_or.h"

namespace GameAssets::Scripts {
namespace {

constexpr float kMinThrowPitch = 1;
constexpr float kMaxThrowPitch = 4;

Engine::Ref<SFXPlayer> g_instance;

}  // namespace

SFXPlayer* SFXPlayer::Instance() { return g_instance.Get(); }

void SFXPlayer::SetInstance(SFXPlayer* player) { g_instance = player; }

void SFXPlayer::Awake() {
  SFXPlayer* current = Instance();
  // An instance already marked destroyed does not count, so a new player can take over from it.
  if (current && current != this && !current->IsDestroyed()) {
    GetSceneObject().GetWorld().Destroy(&GetSceneObject());
    return;
  }
  SetInstance(this);
  GetTransform().SetParent(nullptr);
  GetSceneObject().GetWorld().Scenes().KeepAcrossLoads(GetSceneObject());
  // Writes the saved choice back as it applies it, so an absent key is stored as 0 from here on.
  SetActive(IsActive());
}

void SFXPlayer::Start() {
  if (!IsInstance()) return;
  Engine::Audio::SetMasterVolume(IsActive() ? 1.0f : 0.0f);
}

void SFXPlayer::Update() {
  if (!IsInstance()) return;
  throwLeftTime -= GetSceneObject().GetWorld().GetTime().deltaTime;
  if (throwLeftTime <= 0) {
    throwLeftTime = resetTime;
    if (Engine::AudioSource* source = throwSource.Get()) source->pitch = kMinThrowPitch;
  }
}

bool SFXPlayer::IsActive() const {
  return GetSceneObject().GetWorld().Prefs().GetInt(SoundEnabledKey, 0) == 0;
}

void SFXPlayer::SetActive(bool value) {
  GetSceneObject().GetWorld().Prefs().SetInt(SoundEnabledKey, value ? 0 : 1);
  Engine::Audio::SetMasterVolume(value ? 1.0f : 0.0f);
}

void SFXPlayer::Play(const Engine::Ref<Engine::AudioSource>& source,
                     const Engine::AudioClip* clip) {
  if (Engine::AudioSource* s = source.Get()) s->PlayOneShot(clip);
}

void SFXPlayer::PlayClip(Engine::AudioClip* clip) { Play(otherSource, clip); }
void SFXPlayer::PlayWin() { Play(throwSource, winClip); }
void SFXPlayer::PlayUpgrade() { Play(otherSource, upgradeClip); }
void SFXPlayer::PlayEvolve() { Play(otherSource, evolveClip); }
void SFXPlayer::PlayCrush() { Play(otherSource, crushClip); }
void SFXPlayer::PlayWallCrush() { Play(otherSource, wallCrushClip); }
void SFXPlayer::PlayCollect() { Play(otherSource, collectClip); }
void SFXPlayer::PlayClaim() { Play(otherSource, claimClip); }

void SFXPlayer::PlayThrow() {
  // Update refills the countdown when it runs out, so it is above 0 even after a pause: with the
  // default values the first throw then plays at 1.05 and a quick second one at 1.10.
  if (throwLeftTime > 0) {
    throwLeftTime = resetTime;
    // A step that is not a finite number (damaged content) adds nothing.
    if (Engine::AudioSource* source = throwSource.Get())
      source->pitch =
          std::clamp(source->pitch + FiniteOr(nextPitch, 0), kMinThrowPitch, kMaxThrowPitch);
  }
  Play(throwSource, throwClip);
}

}  // namespace GameAssets::Scripts
