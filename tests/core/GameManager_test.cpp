/*
 * Checks the round clock, the opening countdown and the merge of a local profile with its
 * leaderboard record. Round builds the objects a round needs in the fixture's world, StartGame
 * begins the countdown, and Seconds or Frames then step the world so that labels and flags can be
 * read at chosen moments. The connection flag and the current audio device are static state shared
 * between tests, so the fixtures set them before a test and reset them after it.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "characters/destination/DestinationManager.h"
#include "core/ScenesManager.h"
#include "online/LeaderboardSync.h"
#include "core/NetworkChecking.h"
#include "online/UserScore.h"
#include "platform/audio/NullAudioDevice.h"
#include "profile/CoinManager.h"
#include "profile/SettingSave.h"
#include "ui/AudioManager.h"
#include "ui/FPS.h"

namespace quorvix {
namespace {

// Fractions are cut off, not rounded: 59.99 stays "0:59" and does not become "1:00". Seconds are
// padded to two digits, minutes are not, and a negative time shows as "0:00".
TEST(GameManagerClockTest, DisplayTable) {
  struct Row {
    float seconds;
    const char* shown;
  };
  const Row rows[] = {{65.4f, "1:05"}, {9, "0:09"}, {90, "1:30"}, {0, "0:00"},
                      {59.99f, "0:59"}, {600, "10:00"}, {-0.5f, "0:00"}};
  for (const Row& row : rows) EXPECT_EQ(GameManager::FormatClock(row.seconds), row.shown) << row.seconds;
}

class GameManagerTest : public testing::MatchFlowFixture {
 protected:
  void SetUp() override {
    // The entries are living bots without a skin, each with its position in the list as its index.
    for (int i = 0; i < PlayerDataManager::kRosterSize; ++i) {
      roster->DinoList.emplace_back(nullptr, true, i, "Bot" + std::to_string(i));
    }
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    NetworkChecking::internetStatus = true;
  }
  void TearDown() override { NetworkChecking::internetStatus = true; }

  // Builds a round on the given map and runs one frame. The map is set while the registry object
  // is inactive, so it is in place before activation, and the labels are attached before that
  // first frame writes to them. StartGame is left to the test.
  GameManager& Round(Map map) {
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.SetActive(false);
    registry.AddComponent<DestinationManager>().currentMap = map;
    registry.SetActive(true);
    qv::GameObject& object = world.CreateObject("GameManager");
    auto& game = object.AddComponent<GameManager>();
    game.txtRoundTimer = &world.CreateObject("Timer").AddComponent<qv::Text>();
    game.txtCountDown = &world.CreateObject("CountDown").AddComponent<qv::Text>();
    Frames(1);
    return game;
  }
};

TEST_F(GameManagerTest, RaceClockStartsAtOneThirtyAndOtherMapsAtZero) {
  GameManager& race = Round(Map::Race2);
  EXPECT_TRUE(race.raceMap);
  EXPECT_EQ(race.txtRoundTimer->text, "1:30");
  // The frame lets the scene change take effect before the second round is built; the first round
  // is not read again after it.
  world.scenes().LoadScene(7);
  Frames(1);
  GameManager& arena = Round(Map::Hexagon);
  EXPECT_FALSE(arena.raceMap);
  EXPECT_EQ(arena.txtRoundTimer->text, "0:00");
}

// The steps follow the countdown from StartGame: "3" at 2.5 s, "1" at 4.5 s and "GO!" at 5.1 s.
// The clock stays at "0:00" until then. After 65.4 s more it has run for about 65.5 s, which shows
// as "1:05".
TEST_F(GameManagerTest, RoundStartsAtGoAndHoldsCharactersBefore) {
  GameManager& game = Round(Map::Hexagon);
  game.StartGame();
  EXPECT_TRUE(game.RoundStarting());
  Seconds(2.5);
  EXPECT_EQ(game.txtCountDown->text, "3");
  EXPECT_EQ(game.txtCountDown->color, game.a[2]);
  EXPECT_TRUE(game.RoundStarting());
  Seconds(2.0);
  EXPECT_EQ(game.txtCountDown->text, "1");
  EXPECT_TRUE(game.RoundStarting());
  EXPECT_EQ(game.txtRoundTimer->text, "0:00");
  Seconds(0.6);
  EXPECT_EQ(game.txtCountDown->text, "GO!");
  EXPECT_FALSE(game.RoundStarting());
  Seconds(65.4);
  EXPECT_EQ(game.txtRoundTimer->text, "1:05");
  // A lost connection puts the round back into its holding state, so three more seconds leave the
  // clock at "1:05".
  NetworkChecking::internetStatus = false;
  EXPECT_TRUE(game.RoundStarting());
  Seconds(3);
  EXPECT_TRUE(game.txtCountDown->gameObject().activeSelf() == false);
  EXPECT_EQ(game.txtRoundTimer->text, "1:05");
}

struct IntroSoundCase {
  const char* name;
  bool musicMuted;
};

class GameManagerIntroSound : public GameManagerTest, public ::testing::WithParamInterface<IntroSoundCase> {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    auto device = std::make_unique<qv::NullAudioDevice>();
    // The raw pointer is taken before the device is moved away. The current-device slot owns it
    // from then on, so the pointer is for use only until TearDown clears that slot.
    audio = device.get();
    qv::AudioDevice::SetCurrent(std::move(device));
    qv::World::ConstructionScope scope(world);
    AudioManager& sound = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    // Clips are named after their index, so a played clip's name tells which entry of the list was
    // chosen.
    for (int index = 0; index < 16; ++index) sound.SoundClips.push_back(Clip("fx" + std::to_string(index)));
    for (int index = 0; index < 6; ++index) sound.MusicClips.push_back(Clip("music" + std::to_string(index)));
    world.CreateObject("FPS").AddComponent<FPS>();
  }
  void TearDown() override {
    qv::AudioDevice::SetCurrent(nullptr);
    GameManagerTest::TearDown();
  }
  static qv::AudioClip Clip(const std::string& name) { return {name, 1, std::vector<int16_t>(441, 1000)}; }

  qv::NullAudioDevice* audio = nullptr;
};

// The countdown sounds with "3" and the round's music starts at "GO!", unless the player muted it;
// the frame rate is recorded from the round scene's start.
TEST_P(GameManagerIntroSound, CountdownSoundsAndTheMusicStartsAtGo) {
  audio->SetMusicMuted(GetParam().musicMuted);
  GameManager& game = Round(Map::Hexagon);
  EXPECT_TRUE(FPS::Instance()->isRecordingFPS);
  game.StartGame();
  Seconds(2.1);
  ASSERT_EQ(audio->PlayedEffects().size(), 1u);
  EXPECT_EQ(audio->PlayedEffects()[0].clip, "fx" + std::to_string(static_cast<int>(SoundFX::CountDown)));
  EXPECT_TRUE(audio->PlayedMusic().empty());
  // This ends at about 4.9 s, just before "GO!", and the next 0.2 s step crosses it. Music must
  // therefore start within that short window, or stay absent in the muted case.
  Seconds(2.8);
  EXPECT_TRUE(game.waitingForStart);
  EXPECT_TRUE(audio->PlayedMusic().empty());
  Seconds(0.2);
  EXPECT_FALSE(game.waitingForStart);
  EXPECT_EQ(audio->PlayedMusic().size(), GetParam().musicMuted ? 0u : 1u);
  EXPECT_GT(FPS::Instance()->StopRecordAndGetAverageFPS(), 0);
}

INSTANTIATE_TEST_SUITE_P(Music, GameManagerIntroSound,
                         ::testing::Values(IntroSoundCase{"On", false}, IntroSoundCase{"Muted", true}),
                         [](const ::testing::TestParamInfo<IntroSoundCase>& info) { return info.param.name; });

// The race clock counts down from 90 s. After 40 s about 50 remain, the 10 s offline take nothing
// off, and the last 50 run out: 40 + 10 + 50 = 100 s of game time.
TEST_F(GameManagerTest, RaceWithATenSecondConnectionLossLastsOneHundredSeconds) {
  GameManager& game = Round(Map::Race1);
  game.StartGame();
  Seconds(5.05);
  ASSERT_FALSE(game.waitingForStart);
  // Taken up to a few frames after the real start, which the 0.1 s tolerances below allow for.
  const double go = world.time().time;
  Seconds(40);
  NetworkChecking::internetStatus = false;
  Seconds(10);
  EXPECT_NEAR(game.time, 50, 0.1);
  NetworkChecking::internetStatus = true;
  while (!game.TimeOver && world.time().time - go < 200) Frames(1);
  EXPECT_NEAR(world.time().time - go, 100, 0.1);
  EXPECT_EQ(game.txtRoundTimer->text, "0:00");
  // Running on after the end must not take the clock below zero.
  Seconds(2);
  EXPECT_EQ(game.time, 0);
  EXPECT_EQ(game.txtRoundTimer->text, "0:00");
}

}  // namespace
}  // namespace quorvix

namespace quorvix {
namespace {

// Records what the merge sends to the cloud.
class SentUpdates : public LeaderboardSync {
 public:
  void UpdateUserNameAsync(const std::string& name) override { sent.push_back("name " + name); }
  void UpdateTrophyAsync(int32_t trophy) override { sent.push_back("trophy " + std::to_string(trophy)); }
  void UpdateLevelAsync(double level) override { sent.push_back("level " + std::to_string(level)); }
  void UpdateCoinAsync(int32_t coin) override { sent.push_back("coin " + std::to_string(coin)); }
  // Kept in call order, so comparing the whole list also shows that nothing else was sent.
  std::vector<std::string> sent;
};

// Each value is settled on its own. The cloud's 120 trophies beat the local 80 and are only stored
// locally; the local level 4.5 beats 2.25 and the local 300 coins beat 50, so those two are only
// sent. The default local name gives way to the cloud's name and is not sent.
TEST_F(GameManagerTest, TheFirstMergeKeepsTheLargerValuesOnBothSides) {
  auto& coins = world.CreateObject("CoinManager").AddComponent<CoinManager>();
  coins.SetCoin(300);
  roster->PlayerData.SetTrophy(80);
  roster->PlayerData.SetLevel(4.5);
  SettingSave::playerData.PlayerName = SettingSave::NameDefault;
  UserScore cloud("id", "Cloudy", 120, 2.25, 50);
  SentUpdates updates;
  GameManager::SyncDataLeaderboardWithLocal(cloud, updates);
  EXPECT_EQ(roster->PlayerData.Trophy, 120);
  EXPECT_EQ(SettingSave::playerData.PlayerName, "Cloudy");
  EXPECT_EQ(coins.TotalCoin(), 300);
  EXPECT_EQ(updates.sent, (std::vector<std::string>{"level 4.500000", "coin 300"}));
}

}  // namespace
}  // namespace quorvix
