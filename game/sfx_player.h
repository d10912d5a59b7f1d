#pragma once
// SFXPlayer: the one sound-effect player of the game. It lives on its own root object that
// survives scene loads; the copies that every reload of the main scene brings remove
// themselves, so the first player stays for the whole run. Throws ramp their pitch up while they
// come closer together than resetTime, and a pause brings it back to 1.
//
// The sound switch is saved inverted under "soundEnabled" (0 or absent: on) and drives the
// engine's master volume, which silences every sound of the game.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace GameAssets::Scripts {

class SFXPlayer : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "SFXPlayer";
  template <class B>
  static void Reflect(B& b) {
    b.Field("otherSource", &SFXPlayer::otherSource);
    b.Field("throwSource", &SFXPlayer::throwSource);
    b.Field("winClip", &SFXPlayer::winClip);
    b.Field("throwClip", &SFXPlayer::throwClip);
    b.Field("upgradeClip", &SFXPlayer::upgradeClip);
    b.Field("evolveClip", &SFXPlayer::evolveClip);
    b.Field("crushClip", &SFXPlayer::crushClip);
    b.Field("wallCrushClip", &SFXPlayer::wallCrushClip);
    b.Field("collectClip", &SFXPlayer::collectClip);
    b.Field("claimClip", &SFXPlayer::claimClip);
    b.Field("resetTime", &SFXPlayer::resetTime);
    b.Field("nextPitch", &SFXPlayer::nextPitch);
    b.Method("SetActive", &SFXPlayer::SetActive);
    b.Method("PlayClip", &SFXPlayer::PlayClip);
    b.Method("PlayWin", &SFXPlayer::PlayWin);
    b.Method("PlayUpgrade", &SFXPlayer::PlayUpgrade);
    b.Method("PlayEvolve", &SFXPlayer::PlayEvolve);
    b.Method("PlayCrush", &SFXPlayer::PlayCrush);
    b.Method("PlayWallCrush", &SFXPlayer::PlayWallCrush);
    b.Method("PlayCollect", &SFXPlayer::PlayCollect);
    b.Method("PlayClaim", &SFXPlayer::PlayClaim);
    b.Method("PlayThrow", &SFXPlayer::PlayThrow);
  }

  // The live player, or nullptr before the first one woke up (and after it was destroyed).
  static SFXPlayer* Instance();

  // Authored in content. An empty source or clip plays nothing.
  Engine::Ref<Engine::AudioSource> otherSource;  // every effect but throws and the win
  Engine::Ref<Engine::AudioSource> throwSource;  // throws and the win; its pitch ramps
  Engine::AudioClip* winClip = nullptr;
  Engine::AudioClip* throwClip = nullptr;
  Engine::AudioClip* upgradeClip = nullptr;
  Engine::AudioClip* evolveClip = nullptr;
  Engine::AudioClip* crushClip = nullptr;
  Engine::AudioClip* wallCrushClip = nullptr;
  Engine::AudioClip* collectClip = nullptr;
  Engine::AudioClip* claimClip = nullptr;
  float resetTime = 0.2f;   // seconds without a throw before the pitch falls back to 1
  float nextPitch = 0.05f;  // pitch added by each throw
  // Countdown to the pitch reset; it restarts itself every time it runs out.
  float throwLeftTime = 0;

  // The first player becomes Instance, moves to the root and survives scene loads; a later one
  // destroys its own object.
  void Awake() override;
  void Start() override;
  void Update() override;

  // True when the saved sound switch is 0 or absent.
  bool IsActive() const;
  // Saves 0 for on and 1 for off and sets the master volume to 1 or 0.
  void SetActive(bool value);
  // Plays `clip` once on otherSource.
  void PlayClip(Engine::AudioClip* clip);
  // Plays winClip once on throwSource, at the pitch the throws left it at.
  void PlayWin();
  // The effects below play once on otherSource.
  void PlayUpgrade();
  void PlayEvolve();
  void PlayCrush();
  void PlayWallCrush();
  void PlayCollect();
  void PlayClaim();
  // Raises throwSource's pitch by nextPitch (held in 1..4) while the countdown runs, restarts the
  // countdown and plays throwClip once on throwSource.
  void PlayThrow();

 private:
  static constexpr const char* SoundEnabledKey = "soundEnabled";
  static void SetInstance(SFXPlayer* player);
  // True for the player that is Instance; the copies waiting for their removal stay quiet.
  bool IsInstance() const { return Instance() == this; }
  static void Play(const Engine::Ref<Engine::AudioSource>& source, const Engine::AudioClip* clip);
};

}  // namespace GameAssets::Scripts
