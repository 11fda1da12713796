/*
 * Drives the sound manager through scene loads and reads the result from the fixture's audio
 * device: which clip is loaded, whether it runs or is paused, and what was started. The scene
 * source serves the real build names with empty scenes, and the roster holds only a round list, so
 * a load exercises the choice of music and little else. A load can start a clip, leave the running
 * one alone, or choose a clip that sounds only when PlayMusic is called. Later tests cover
 * effects, muting, a second copy of the manager and the clip lists.
 */
#include "ui/AudioManager.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "maps/RoundRules.h"

namespace quorvix::testing {
namespace {

// Scenes have names and build indices but no content. SceneName indexes the name table directly,
// so buildIndex must lie below SceneCount().
class EmptyScenes : public qv::SceneSource {
 public:
  int SceneCount() const override { return static_cast<int>(BuildSceneNames().size()); }
  std::string SceneName(int buildIndex) const override { return std::string(BuildSceneNames()[buildIndex]); }
  void Build(int, qv::World&) override {}
};

// The roster's round lists without its creation work.
class ListsOnlyRoster : public PlayerDataManager {
 protected:
  // BlockParty, build index 18, counts as a round here only because 18 is in this list.
  void Initial() override { listSceneRound3 = {12, 13, 14, 16, 18}; }
};

class AudioManagerTest : public UiFixture {
 protected:
  AudioManagerTest() {
    world.scenes().SetSource(std::make_unique<EmptyScenes>());
    world.CreateObject("PlayerDataManager").AddComponent<ListsOnlyRoster>();
    // The scene flow tells the sound service each scene's kind.
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    sound = &CreateAudio();
  }

  // Runs one frame after the load, so callers read the state once both are done.
  void Load(const std::string& scene) {
    world.scenes().LoadScene(scene);
    Step();
  }

  AudioManager* sound = nullptr;
};

// One row of the table. The clip and the playing flag are separate because a stopped clip stays
// loaded: after GameFinish over music the device still holds music1 but does not run.
struct SceneMusic {
  std::string scene;
  bool musicPlaysBefore;
  std::string loaded;   // the device's music clip after the load
  bool playing;         // whether it runs after the load
  std::string history;  // clips started by the load, comma-joined
};

class MusicByScene : public AudioManagerTest, public ::testing::WithParamInterface<SceneMusic> {};

// Joins the names from position from onwards. {"music0", "music1", "music0"} from 2 gives
// "music0"; from equal to the size gives "", which is how a load that started nothing reads.
std::string Joined(const std::vector<std::string>& names, size_t from) {
  std::string joined;
  for (size_t index = from; index < names.size(); ++index) joined += (joined.empty() ? "" : ",") + names[index];
  return joined;
}

TEST_P(MusicByScene, FollowsTheSceneKind) {
  const SceneMusic& row = GetParam();
  // music1 goes straight to the device, past the manager, in place of the lobby's music0. A load
  // that leaves the music alone therefore shows music1, and one that starts the lobby clip shows
  // music0.
  if (row.musicPlaysBefore) {
    Load("Menu");
    audio->PlayMusic(Clip("music1"));
  }
  // Counted after the setup, so the clips started there stay out of the row's history.
  const size_t startedBefore = audio->PlayedMusic().size();
  Load(row.scene);
  EXPECT_EQ(audio->MusicClip(), row.loaded);
  EXPECT_EQ(audio->IsMusicPlaying(), row.playing);
  EXPECT_EQ(Joined(audio->PlayedMusic(), startedBefore), row.history);
}

// The two LoadingScreen rows are the subtle pair: silence gets the lobby clip, while running music
// carries on with nothing new started.
INSTANTIATE_TEST_SUITE_P(Table, MusicByScene,
                         ::testing::Values(SceneMusic{"Menu", false, "music0", true, "music0"},
                                           SceneMusic{"Menu", true, "music0", true, "music0"},
                                           SceneMusic{"LoadingScreen", false, "music0", true, "music0"},
                                           SceneMusic{"LoadingScreen", true, "music1", true, ""},
                                           SceneMusic{"KnockOut", false, "music3", true, "music3"},
                                           SceneMusic{"GameFinish", true, "music1", false, ""},
                                           SceneMusic{"Startup", false, "", false, ""},
                                           SceneMusic{"Race1", true, "music1", false, ""}),
                         [](const auto& info) {
                           // The suffix keeps the test names unique, as gtest requires, since Menu
                           // and LoadingScreen each appear twice.
                           return info.param.scene + (info.param.musicPlaysBefore ? "OverMusic" : "InSilence");
                         });

// Loading a round scene leaves it silent until PlayMusic. On the second load music4 is paused, and
// music5 takes over only at the next PlayMusic.
TEST_F(AudioManagerTest, RoundSceneChoosesItsClipAndTheRoundStartsIt) {
  Load("Planet");  // build index 17
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_TRUE(audio->PlayedMusic().empty()) << "chosen, not started";
  sound->PlayMusic();
  EXPECT_EQ(audio->MusicClip(), "music4");
  Load("BlockParty");  // build index 18, in the round-3 list of this roster
  EXPECT_TRUE(audio->IsMusicPaused());
  sound->PlayMusic();
  EXPECT_EQ(audio->MusicClip(), "music5");
}

TEST_F(AudioManagerTest, OtherRoundsDrawBothRoundClips) {
  // One counter for each of music0 to music5, indexed by the digit that ends the clip's name.
  std::vector<int> drawn(6, 0);
  // Scenes alternate so that every pass changes scene. With an even draw, the chance that one of
  // two clips never comes up in 40 rounds is 2 in 2^40.
  for (int round = 0; round < 40; ++round) {
    Load(round % 2 ? "Race1" : "SeeSaw");
    sound->PlayMusic();
    ++drawn.at(audio->MusicClip().back() - '0');
  }
  // A sum of 40 proves that no round drew a clip other than music1 or music2.
  EXPECT_EQ(drawn[1] + drawn[2], 40);
  EXPECT_GT(drawn[1], 0);
  EXPECT_GT(drawn[2], 0);
}

// With 18 taken off the list, BlockParty chooses no clip of its own, so PlayMusic brings back the
// music0 chosen by Menu.
TEST_F(AudioManagerTest, BlockPartyOutsideTheRoundListsIsNoRound) {
  PlayerDataManager::Instance()->listSceneRound3 = {12, 13, 14, 16};
  Load("Menu");
  Load("BlockParty");
  EXPECT_TRUE(audio->IsMusicPaused());
  sound->PlayMusic();
  EXPECT_EQ(audio->MusicClip(), "music0") << "the lobby's clip stays chosen";
}

// Three effects are started without a frame between them, and all three are recorded. Moving the
// device's clock on by one second outlasts them all.
TEST_F(AudioManagerTest, EffectsOverlapAndUseTheirOwnClip) {
  sound->PlaySoundFX(SoundFX::ClickSound);
  sound->PlaySoundFX(SoundFX::PurchasedItem);
  sound->PlaySoundFX(SoundFX::ColectStar);
  EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"fx0", "fx15", "fx12"}));
  EXPECT_TRUE(sound->IsPlayingFX());
  audio->Advance(1);
  EXPECT_FALSE(sound->IsPlayingFX());
}

// Mute pauses the music without setting the flag that CheckMute reads; SetMusicMuted sets that
// flag and leaves the clip running.
TEST_F(AudioManagerTest, MuteAndUnMutePauseAndRestartTheMusic) {
  Load("KnockOut");
  sound->Mute();
  EXPECT_TRUE(audio->IsMusicPaused());
  EXPECT_FALSE(sound->CheckMute());
  sound->UnMute();
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(audio->MusicClip(), "music3");
  sound->SetMusicMuted(true);
  EXPECT_TRUE(sound->CheckMute());
  EXPECT_TRUE(audio->IsMusicPlaying()) << "muted music keeps its place";
  sound->SetSoundFXMuted(true);
  sound->PlaySoundFX(SoundFX::Win);
  EXPECT_TRUE(PlayedEffects().empty());
}

// Were the second copy still listening to scene changes, Menu would start music0 twice.
TEST_F(AudioManagerTest, ASecondCopyLeavesTheFirstInCharge) {
  AudioManager* first = AudioManager::Instance();
  CreateAudio();
  Step();
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<AudioManager>().size(), 1u);
  Load("Menu");
  EXPECT_EQ(audio->PlayedMusic(), std::vector<std::string>{"music0"}) << "one listener, one start";
}

// SoundFX values index SoundClips directly, so the two names checked here pin the list's order to
// the enum. The sizes are asserted first because indexing a shorter list would be undefined.
TEST(AudioManagerCatalogue, EverySoundFXHasASynthesisedClip) {
  qv::World world;
  AudioManager& manager = world.CreateObject("AudioManager").AddComponent<AudioManager>();
  ASSERT_EQ(manager.SoundClips.size(), 16u);
  ASSERT_EQ(manager.MusicClips.size(), 6u);
  EXPECT_EQ(manager.SoundClips[static_cast<int>(SoundFX::ColectStar)].Name(), "ColectStar");
  EXPECT_EQ(manager.SoundClips[static_cast<int>(SoundFX::PurchasedItem)].Name(), "PurchasedItem");
  for (const qv::AudioClip& clip : manager.SoundClips) EXPECT_FALSE(clip.Empty()) << clip.Name();
}

}  // namespace
}  // namespace quorvix::testing
