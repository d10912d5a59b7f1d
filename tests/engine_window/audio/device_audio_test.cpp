#include "engine/audio/alsa/device_audio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/audio/alsa/alsa_audio_output.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

constexpr const char* kNoSuchDevice = "Tracer Run test: no such device";
// ALSA's own device that takes the stream and plays it nowhere: it needs no sound card.
constexpr const char* kNullDevice = "null";

TEST(DeviceAudioTest, AMissingDeviceIsOneWarningAndASilentGameWithTheSameVolume) {
  SilentAudioBackend outer;
  ScopedAudioBackend installOuter(outer);
  Audio::SetMasterVolume(0);  // the saved sound switch is off
  World world;
  const AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
  ScopedLogCapture log;
  {
    DeviceAudio audio(kNoSuchDevice);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(&Audio::Backend(), &audio.Backend());
    EXPECT_EQ(Audio::MasterVolume(), 0);
    Audio::Backend().PlayOneShot(source, clip, 1, 1);
    Audio::SetPaused(true);
    Audio::SetMasterVolume(1);
  }
  EXPECT_EQ(&Audio::Backend(), &outer);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Entries()[0].text.find(kNoSuchDevice), std::string::npos) << log.Entries()[0].text;
  EXPECT_NE(log.Entries()[0].text.find("without sound"), std::string::npos);
  EXPECT_TRUE(outer.Plays().empty());
}

// What the code under test wrote straight to the stderr file descriptor, past the game's log.
template <class F>
std::string RawStderrOf(F&& run) {
  const std::filesystem::path file =
      std::filesystem::path(TRACER_TEST_BINARY_DIR) / "alsa_probe_stderr.txt";
  std::fflush(stderr);
  const int saved = dup(2);
  const int sink = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(sink, 2);
  close(sink);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DeviceAudioTest, ProbingTheDefaultDeviceWritesNothingButTheGamesOwnLog) {
  ScopedLogCapture log;
  bool found = false;
  const std::string raw = RawStderrOf([&found] {
    AudioMixer mixer;
    found = AlsaAudioOutput::Open(mixer) != nullptr;
  });
  EXPECT_EQ(raw, "");
  // Either a device, or one line that says there is none.
  EXPECT_EQ(log.Entries().size(), found ? 0u : 1u);
}

// Waits, for at most a few seconds (a hang, not a speed), until `done` holds.
template <class F>
bool Eventually(F&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(DeviceAudioTest, TheNullDeviceTakesTheMixAndPlaysTheGamesSoundsToTheirEnd) {
  SilentAudioBackend outer;
  ScopedAudioBackend installOuter(outer);
  Audio::SetMasterVolume(0.5f);
  World world;
  AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  clip.duration = 0.05f;
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
  ScopedLogCapture log;
  {
    const auto opened = std::chrono::steady_clock::now();
    DeviceAudio audio(kNullDevice);
    ASSERT_TRUE(audio.HasDevice());
    ASSERT_NE(audio.Mixer(), nullptr);
    EXPECT_EQ(&Audio::Backend(), &audio.Backend());
    EXPECT_EQ(audio.Mixer()->MasterVolume(), 0.5f);
    for (int i = 0; i < 3; ++i) Audio::Backend().PlayOneShot(source, clip, 1, 1);
    const AudioMixer& mixer = *audio.Mixer();
    EXPECT_TRUE(Eventually([&] { return mixer.VoicesStarted() == 3 && mixer.Voices() == 0; }));
    // The null device takes whatever it is given at once; it is still fed in real time, a
    // buffer ahead at most, not as fast as the thread can mix.
    const long long written = audio.Output()->FramesWritten();
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - opened;
    EXPECT_GT(written, 0);
    EXPECT_LE(written, (since.count() + 0.2) * mixer.OutputRate());
  }
  EXPECT_EQ(&Audio::Backend(), &outer);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(outer.Plays().empty());
}

}  // namespace
}  // namespace Engine
