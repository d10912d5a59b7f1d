/*
 * Checks the sound effects player against a silent audio backend that records each play with its
 * clip, source and pitch. The fixture registers a "Game" scene whose builder creates the player
 * with its two sources and its clips; a test loads that scene, calls the Play methods and reads
 * the record back. Throws share a climbing pitch that depends on the time between them, so tests
 * of it step the world between calls. The sound switch is checked through both the stored
 * preference and the master volume, and the last test carries it over into a second world.
 */
#include "game/sfx_player.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace GameAssets::Scripts {
namespace {

// A world whose preferences live in `dir`, like the game's across restarts.
Engine::WorldOptions SavedIn(const TestSupport::ScopedTempDirectory& dir) {
  Engine::WorldOptions options;
  options.preferences = std::make_unique<Engine::FilePreferencesBackend>(dir.Path());
  return options;
}

// Two frames put throws 0.1 s apart, which keeps the pitch climbing; six make 0.3 s, which resets
// it.
constexpr float kFrame = 0.05f;

class SFXPlayerTest : public ::testing::Test {
 protected:
  SFXPlayerTest() {
    // The clips must exist before the scene loads, because the builder looks them up by name.
    for (const char* name :
         {"Win", "Throw", "Upgrade", "Evolve", "Crush", "WallCrush", "Collect", "Claim"})
      world.Assets().Create<Engine::AudioClip>(name);
    world.Scenes().SetBuildList({"Game"});
    // The main scene holds the player under a parent, as content places it.
    world.Scenes().RegisterSceneBuilder("Game", [this](Engine::World& w, Engine::Scene& scene) {
      Engine::SceneObject& holder = w.CreateObject("Audio", nullptr, &scene);
      Engine::SceneObject& object = w.CreateObject("SFXPlayer", &holder.GetTransform());
      auto* player = object.AddComponent<SFXPlayer>();
      // Two separate sources on one object let a test tell by source id which of them played.
      player->otherSource = object.AddComponent<Engine::AudioSource>();
      player->throwSource = object.AddComponent<Engine::AudioSource>();
      player->winClip = Clip("Win");
      player->throwClip = Clip("Throw");
      player->upgradeClip = Clip("Upgrade");
      player->evolveClip = Clip("Evolve");
      player->crushClip = Clip("Crush");
      player->wallCrushClip = Clip("WallCrush");
      player->collectClip = Clip("Collect");
      player->claimClip = Clip("Claim");
      return true;
    });
  }

  Engine::AudioClip* Clip(const char* name) { return world.Assets().Find<Engine::AudioClip>(name); }

  // Loads the main scene and runs the frame that completes the load.
  SFXPlayer& LoadMainScene() {
    // The load finishes during the step, so Instance() is read only after it.
    world.Scenes().LoadScene("Game");
    world.Step(kFrame);
    return *SFXPlayer::Instance();
  }

  // Pitches of the recorded plays of one clip, in order.
  std::vector<float> PitchesOf(const std::string& clip) const {
    std::vector<float> pitches;
    for (const auto& play : backend.Plays())
      if (play.clipName == clip) pitches.push_back(play.pitch);
    return pitches;
  }

  // Order matters: members are destroyed in reverse, so the world goes first, then the
  // installation that refers to the backend, then the backend itself.
  Engine::SilentAudioBackend backend;
  Engine::ScopedAudioBackend installed{backend};
  Engine::World world;
};

TEST_F(SFXPlayerTest, FreshInstallHasSoundOnAtFullVolume) {
  // Starting from silence shows that the player itself raises the volume to 1.
  backend.SetMasterVolume(0);
  SFXPlayer& player = LoadMainScene();
  EXPECT_TRUE(player.IsActive());
  EXPECT_EQ(Engine::Audio::MasterVolume(), 1);
  // Holds when the key is missing or stored as 0, since 0 stands for sound on.
  EXPECT_FALSE(world.Prefs().HasKey("soundEnabled") && world.Prefs().GetInt("soundEnabled") != 0);
}

TEST_F(SFXPlayerTest, SwitchIsStoredInvertedAndDrivesTheMasterVolume) {
  SFXPlayer& player = LoadMainScene();
  player.SetActive(false);
  // The default of -1 tells a missing key apart from a stored 0; here 1 means switched off.
  EXPECT_EQ(world.Prefs().GetInt("soundEnabled", -1), 1);
  EXPECT_FALSE(player.IsActive());
  EXPECT_EQ(Engine::Audio::MasterVolume(), 0);
  player.SetActive(true);
  EXPECT_EQ(world.Prefs().GetInt("soundEnabled", -1), 0);
  EXPECT_TRUE(player.IsActive());
  EXPECT_EQ(Engine::Audio::MasterVolume(), 1);
}

TEST_F(SFXPlayerTest, SavedSwitchOffSilencesTheGameFromTheStart) {
  // Stored before the load, so the player finds it as it starts.
  world.Prefs().SetInt("soundEnabled", 1);
  LoadMainScene();
  EXPECT_EQ(Engine::Audio::MasterVolume(), 0);
  EXPECT_EQ(world.Prefs().GetInt("soundEnabled"), 1);
}

TEST_F(SFXPlayerTest, ThrowsInQuickSuccessionClimbInPitchAndAPauseResetsIt) {
  SFXPlayer& player = LoadMainScene();
  for (int i = 0; i < 4; ++i) {
    world.RunFrames(2, kFrame);  // 0.1 s apart
    player.PlayThrow();
  }
  world.RunFrames(6, kFrame);  // 0.3 s without a throw
  player.PlayThrow();
  world.RunFrames(2, kFrame);
  player.PlayThrow();

  // Each throw adds 0.05 to a base of 1, so four reach 1.20; after the pause the fifth starts over
  // at 1.05 and the sixth climbs to 1.10.
  const std::vector<float> expected{1.05f, 1.10f, 1.15f, 1.20f, 1.05f, 1.10f};
  const std::vector<float> pitches = PitchesOf("Throw");
  ASSERT_EQ(pitches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(pitches[i], expected[i]) << i;
}

TEST_F(SFXPlayerTest, ThrowPitchNeverPassesFour) {
  SFXPlayer& player = LoadMainScene();
  // Without the cap, 80 steps of 0.05 would reach 5; the limit of 4 is met at the 60th throw.
  for (int i = 0; i < 80; ++i) {
    world.Step(kFrame);
    player.PlayThrow();
  }
  const std::vector<float> pitches = PitchesOf("Throw");
  EXPECT_FLOAT_EQ(pitches.back(), 4);
  for (float p : pitches) EXPECT_LE(p, 4);
}

TEST_F(SFXPlayerTest, AStepThatIsNoFiniteNumberLeavesThePitchAlone) {
  SFXPlayer& player = LoadMainScene();
  for (const float step :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    // nextPitch is the amount a throw adds. A NaN or infinite amount must be dropped, or it would
    // spoil the pitch of later throws too.
    player.nextPitch = step;
    for (int i = 0; i < 3; ++i) {
      world.RunFrames(2, kFrame);
      player.PlayThrow();
    }
    world.RunFrames(20, kFrame);  // the run of throws ends
  }
  for (float p : PitchesOf("Throw")) EXPECT_FLOAT_EQ(p, 1);
}

TEST_F(SFXPlayerTest, WinPlaysAtThePitchTheThrowsLeft) {
  SFXPlayer& player = LoadMainScene();
  for (int i = 0; i < 3; ++i) {
    world.Step(kFrame);
    player.PlayThrow();
  }
  // No frame passes after the third throw, so its pitch of 1 + 3 * 0.05 = 1.15 is still on the
  // throw source.
  player.PlayWin();
  EXPECT_EQ(PitchesOf("Win"), (std::vector<float>{player.throwSource->pitch}));
  EXPECT_FLOAT_EQ(PitchesOf("Win")[0], 1.15f);
}

TEST_F(SFXPlayerTest, EachEffectPlaysItsClipOnTheRightSource) {
  SFXPlayer& player = LoadMainScene();
  player.PlayUpgrade();
  player.PlayEvolve();
  player.PlayCrush();
  player.PlayWallCrush();
  player.PlayCollect();
  player.PlayClaim();
  // The same clip goes to the other source through PlayClip but to the throw source through
  // PlayWin, so the table below lists "Win" twice. Its rows follow the order of these calls.
  player.PlayClip(Clip("Win"));
  player.PlayWin();
  player.PlayThrow();

  const Engine::ObjectId other = player.otherSource->Id();
  const Engine::ObjectId thrown = player.throwSource->Id();
  struct Expected {
    const char* clip;
    Engine::ObjectId source;
  };
  const Expected expected[] = {{"Upgrade", other},   {"Evolve", other},  {"Crush", other},
                               {"WallCrush", other}, {"Collect", other}, {"Claim", other},
                               {"Win", other},       {"Win", thrown},    {"Throw", thrown}};
  ASSERT_EQ(backend.Plays().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(backend.Plays()[i].clipName, expected[i].clip) << i;
    EXPECT_EQ(backend.Plays()[i].source, expected[i].source) << i;
  }
}

TEST_F(SFXPlayerTest, MissingClipsAndSourcesPlayNothing) {
  SFXPlayer& player = LoadMainScene();
  player.crushClip = nullptr;
  player.PlayCrush();
  player.PlayClip(nullptr);
  // PlayWin uses this source as well, so both calls below must stay silent.
  player.throwSource = nullptr;
  player.PlayThrow();
  player.PlayWin();
  world.Step(kFrame);
  EXPECT_TRUE(backend.Plays().empty());
}

TEST_F(SFXPlayerTest, ReloadingTheMainSceneKeepsTheFirstPlayerOnly) {
  SFXPlayer& first = LoadMainScene();
  // The builder put the player under "Audio"; it has moved itself to the root, so it does not go
  // away with that parent on a reload.
  EXPECT_EQ(first.GetTransform().Parent(), nullptr);
  for (int reload = 0; reload < 2; ++reload) {
    // Each reload runs the builder again and creates another player, which must be gone within two
    // frames while the first stays the instance.
    world.Scenes().LoadScene("Game");
    world.RunFrames(2, kFrame);
    const std::vector<SFXPlayer*> players = world.FindObjectsOfType<SFXPlayer>(true);
    ASSERT_EQ(players.size(), 1u) << reload;
    EXPECT_EQ(players[0], &first) << reload;
    EXPECT_EQ(SFXPlayer::Instance(), &first) << reload;
  }
}

TEST(SFXPlayerPersistenceTest, SoundSwitchSurvivesARestart) {
  Engine::SilentAudioBackend backend;
  Engine::ScopedAudioBackend installed{backend};
  TestSupport::ScopedTempDirectory dir;
  {
    // This world ends with the block and nothing saves explicitly, so the switch must be on disk
    // by the time the world is destroyed.
    Engine::World world(SavedIn(dir));
    world.CreateObject("SFXPlayer").AddComponent<SFXPlayer>()->SetActive(false);
  }
  // Undoes the silence the first world left in the shared backend, so the final 0 can only come
  // from the saved switch.
  backend.SetMasterVolume(1);
  Engine::World world(SavedIn(dir));
  SFXPlayer* player = world.CreateObject("SFXPlayer").AddComponent<SFXPlayer>();
  EXPECT_EQ(SFXPlayer::Instance(), player);
  EXPECT_FALSE(player->IsActive());
  EXPECT_EQ(backend.MasterVolume(), 0);
}

}  // namespace
}  // namespace GameAssets::Scripts
