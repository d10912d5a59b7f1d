// The sounds of the shipped game: every effect the sound player is asked for has a clip in
// content that makes a short, audible sound, and the pitch and volume of the player's sources
// reach the audio backend with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synthesis.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/sfx_player.h"
#include "game/support/run_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

struct EffectCase {
  std::string name;
  void (SFXPlayer::*play)();
  const char* clip;
  bool onThrowSource;
  float heardPitch = 1.25f;  // the source's pitch, or what a throw raises it to
};

class ShippedSoundsTest : public ::testing::TestWithParam<EffectCase> {
 protected:
  Engine::SilentAudioBackend backend;
  Engine::ScopedAudioBackend installed{backend};
};

TEST_P(ShippedSoundsTest, EachEffectIsAShortAudibleClipAtItsSourcesPitchAndVolume) {
  const EffectCase& c = GetParam();
  Testing::RunSession session;
  ASSERT_TRUE(session.started);
  SFXPlayer* player = SFXPlayer::Instance();
  ASSERT_NE(player, nullptr);
  Engine::AudioSource* source = (c.onThrowSource ? player->throwSource : player->otherSource).Get();
  ASSERT_NE(source, nullptr);
  source->pitch = 1.25f;  // as a run of throws leaves it

  backend.ClearPlays();
  (player->*c.play)();
  ASSERT_EQ(backend.Plays().size(), 1u);
  const Engine::SilentAudioBackend::Play& play = backend.Plays()[0];
  EXPECT_EQ(play.clipName, c.clip);
  EXPECT_EQ(play.source, source->Id());
  EXPECT_FLOAT_EQ(play.pitch, c.heardPitch);
  EXPECT_FLOAT_EQ(play.volume, source->volume);
  EXPECT_GT(source->volume, 0.3f);

  const Engine::AudioClip* clip = session.world.Assets().Find<Engine::AudioClip>(c.clip);
  ASSERT_NE(clip, nullptr);
  const std::vector<int16_t> samples = Engine::SynthesizeClip(*clip);
  const double seconds = static_cast<double>(samples.size()) / Engine::kClipSampleRate;
  EXPECT_GE(seconds, 0.05) << c.clip;
  EXPECT_LE(seconds, 1.0) << c.clip << ": feedback is short";
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 32767 / 4) << c.clip << " is too quiet to hear over the others";
}

std::string EffectCaseName(const ::testing::TestParamInfo<EffectCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ShippedSoundsTest,
    ::testing::Values(EffectCase{"win", &SFXPlayer::PlayWin, "WinClip", true},
                      EffectCase{"throw", &SFXPlayer::PlayThrow, "ThrowClip", true, 1.3f},
                      EffectCase{"upgrade", &SFXPlayer::PlayUpgrade, "UpgradeClip", false},
                      EffectCase{"evolve", &SFXPlayer::PlayEvolve, "EvolveClip", false},
                      EffectCase{"crush", &SFXPlayer::PlayCrush, "CrushClip", false},
                      EffectCase{"wall crush", &SFXPlayer::PlayWallCrush, "WallCrushClip", false},
                      EffectCase{"collect", &SFXPlayer::PlayCollect, "CollectClip", false},
                      EffectCase{"claim", &SFXPlayer::PlayClaim, "ClaimClip", false}),
    EffectCaseName);

}  // namespace
}  // namespace GameAssets::Scripts
