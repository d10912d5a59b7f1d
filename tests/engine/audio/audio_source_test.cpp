/*
 * Checks that a play request on a source reaches the installed backend with the right clip name,
 * source id, pitch and volume. The fixture installs a recording backend, the tests play through
 * the source, and the assertions read back what was recorded.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  SilentAudioBackend backend;
  // Declared after the backend it refers to, so it is destroyed first and the backend outlives its
  // installation.
  ScopedAudioBackend installed{backend};
  World world;
  AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotCarriesTheSourcePitchAndVolumeAtPlayTime) {
  source.pitch = 1.5f;
  source.volume = 0.8f;
  source.PlayOneShot(&clip);
  source.pitch = 2;
  source.PlayOneShot(&clip, 0.5f);

  ASSERT_EQ(backend.Plays().size(), 2u);
  EXPECT_EQ(backend.Plays()[0].clipName, "Pop");
  EXPECT_EQ(backend.Plays()[0].source, source.Id());
  EXPECT_FLOAT_EQ(backend.Plays()[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(backend.Plays()[1].pitch, 2);
  // The source's volume times the call's own scale: 0.8 × 0.5 = 0.4. The first play keeps pitch
  // 1.5 although the source has since changed to 2.
  EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 0.4f);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(backend.Plays().empty());
}

TEST_F(AudioSourceTest, PlaysRecordTheMasterVolumeTheyWereHeardAt) {
  Audio::SetMasterVolume(0);
  source.PlayOneShot(&clip);
  Audio::SetMasterVolume(1);
  source.PlayOneShot(&clip);
  ASSERT_EQ(backend.Plays().size(), 2u);
  EXPECT_EQ(backend.Plays()[0].masterVolume, 0);
  EXPECT_EQ(backend.Plays()[1].masterVolume, 1);
}

}  // namespace
}  // namespace Engine
