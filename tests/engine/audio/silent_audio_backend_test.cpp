/*
 * Checks the backend that makes no sound but keeps account of what it was asked to play. Some
 * tests call a backend object directly; others install it for a scope and go through the global
 * Audio functions, which act on whichever backend is installed at that moment. Together they cover
 * the volume range, nested installation, counting without recording, and pausing.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

TEST(SilentAudioBackendTest, MasterVolumeIsHeldInZeroToOne) {
  struct Case {
    float asked;
    float kept;
  };
  // One backend serves every row in order. The NaN row follows one that leaves the volume at 1, so
  // reading 0 shows that NaN is turned into silence and not just ignored.
  const Case cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1},
                        {-2, 0},        {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  SilentAudioBackend backend;
  EXPECT_EQ(backend.MasterVolume(), 1);
  for (const Case& c : cases) {
    backend.SetMasterVolume(c.asked);
    EXPECT_EQ(backend.MasterVolume(), c.kept) << c.asked;
  }
}

TEST(SilentAudioBackendTest, InstalledBackendIsUsedAndThePreviousOneComesBack) {
  // Whatever was installed before the test, kept to check that the outermost scope puts it back.
  AudioBackend& builtIn = Audio::Backend();
  SilentAudioBackend outer;
  {
    ScopedAudioBackend installOuter(outer);
    SilentAudioBackend inner;
    {
      ScopedAudioBackend installInner(inner);
      Audio::SetMasterVolume(0.5f);
      EXPECT_EQ(&Audio::Backend(), &inner);
    }
    EXPECT_EQ(&Audio::Backend(), &outer);
    // The volume set while the inner backend was installed stayed with it; the outer one still has
    // its initial 1.
    EXPECT_EQ(inner.MasterVolume(), 0.5f);
    EXPECT_EQ(outer.MasterVolume(), 1);
  }
  EXPECT_EQ(&Audio::Backend(), &builtIn);
}

TEST(SilentAudioBackendTest, WithoutRecordingOnlyThePlaysAreCounted) {
  World world;
  const AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
  SilentAudioBackend recording;
  // False turns off the list of plays but not the count, so the list stays empty however many
  // plays are made.
  SilentAudioBackend counting(false);
  for (int i = 0; i < 3; ++i) {
    recording.PlayOneShot(source, clip, 1, 1);
    counting.PlayOneShot(source, clip, 1, 1);
  }
  EXPECT_EQ(recording.Plays().size(), 3u);
  EXPECT_EQ(recording.PlayCount(), 3);
  EXPECT_TRUE(counting.Plays().empty());
  EXPECT_EQ(counting.PlayCount(), 3);
}

TEST(SilentAudioBackendTest, PlaysAskedForWhilePausedAreCountedButNotHeard) {
  World world;
  const AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
  SilentAudioBackend backend;
  ScopedAudioBackend installed(backend);
  EXPECT_FALSE(Audio::Paused());
  Audio::SetPaused(true);
  EXPECT_TRUE(backend.Paused());
  backend.PlayOneShot(source, clip, 1, 1);
  Audio::SetPaused(false);
  // Pitch 2 tells this play apart from the paused one at pitch 1, so the single recorded entry can
  // be identified.
  backend.PlayOneShot(source, clip, 2, 1);
  ASSERT_EQ(backend.Plays().size(), 1u);
  EXPECT_EQ(backend.Plays()[0].pitch, 2);
  // Both requests count, including the one made while paused that is absent from the list.
  EXPECT_EQ(backend.PlayCount(), 2);
}

}  // namespace
}  // namespace Engine
