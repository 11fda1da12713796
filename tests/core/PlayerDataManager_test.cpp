/*
 * Checks the roster of fifty characters from creation to restart: skins, names and country, remote
 * settings, trimming and refilling between rounds, the final top four, and the saved profile.
 * Tests create a roster through the fixture, shape its entries by setting the alive flags, ranks
 * and player mark, call one operation and read the entries back. Language, preferences and scene
 * source have to be set before creation where a test depends on them, because the roster reads
 * them while it is being created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../profile/LogCapture.h"
#include "RosterFixture.h"
#include "core/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {
namespace {

using testing::RosterFixture;

class PlayerDataManagerTest : public RosterFixture {
 protected:
  // The skin services come first, because the bots get their skins while the roster is created.
  PlayerDataManager& Create(ConfigData config = testing::DefaultConfig()) {
    CreateSkinServices();
    return CreateRoster(testing::kTestNames, std::move(config));
  }

  // Alive flags from a list of indices; everyone else dead.
  static void SetAlive(PlayerDataManager& roster, const std::set<int>& alive) {
    for (Properties& p : roster.DinoList) p.Alive = alive.contains(p.index);
  }
  // The end is not included: Range(0, 25) gives 0 to 24.
  static std::set<int> Range(int from, int to) {
    std::set<int> indices;
    for (int i = from; i < to; ++i) indices.insert(i);
    return indices;
  }
};

// Rank 999 marks an entry that has not been placed yet. The names allowed here are the ones of all
// three countries in the test dictionary.
TEST_F(PlayerDataManagerTest, RosterHoldsFiftyUnplacedLivingBotsWithSkinsAndNames) {
  PlayerDataManager& roster = Create();
  ASSERT_EQ(roster.DinoList.size(), 50u);
  const std::set<std::string> names = {"Ann", "Bob", "Cal", "Louis", "Chloé", "Minh"};
  for (int i = 0; i < 50; ++i) {
    const Properties& p = roster.DinoList[i];
    EXPECT_EQ(p.index, i);
    EXPECT_TRUE(p.isAlive());
    EXPECT_FALSE(p.Player);
    EXPECT_EQ(p.Rank, 999);
    EXPECT_NE(p.GetSkin(), nullptr) << "SkinManager exists, so every bot has a skin";
    EXPECT_TRUE(names.contains(p.BotName)) << p.BotName;
  }
  EXPECT_EQ(PlayerDataManager::runningID, qv::Animator::StringToHash("Running"));
  EXPECT_EQ(PlayerDataManager::idleID, qv::Animator::StringToHash("Idle"));
  EXPECT_EQ(PlayerDataManager::startFallID, qv::Animator::StringToHash("Startfall"));
  EXPECT_EQ(PlayerDataManager::jumpID, qv::Animator::StringToHash("Jump"));
}

// The log capture has to exist before the roster, since the message is written during creation.
TEST_F(PlayerDataManagerTest, WithoutSkinServiceBotsHaveNoSkin) {
  testing::LogCapture log;
  PlayerDataManager& roster = CreateRoster();
  EXPECT_EQ(roster.DinoList.size(), 50u);
  EXPECT_EQ(roster.DinoList[0].GetSkin(), nullptr);
  EXPECT_TRUE(log.Contains("no SkinManager"));
}

TEST_F(PlayerDataManagerTest, CountryFromTheDeviceLanguageChoosesTheNames) {
  struct Case {
    const char* language;
    const char* country;
    int initialIndex;
    const char* why;
  };
  const Case cases[] = {
      {"French", "fr", 1, "fr has names"},
      {"Vietnamese", "vn", 2, "vi is paired with VN"},
      {"Catalan", "US", 0, "es has no names here: the US fallback"},
      {"Polish", "US", 0, "pl has no pair, and lower-case us is not the key US"},
      {"Norwegian", "US", 0, "the first Norwegian entry is nb, which has no pair"},
      {"Klingon", "US", 0, "unknown language: English"},
  };
  testing::LogCapture log;  // these rosters have no skin service
  // The country is worked out at creation, so the language is set first and each case gets a new
  // roster, alone in a world of its own. The initial index is the country's position in the test
  // names: US 0, fr 1, vn 2.
  for (const Case& c : cases) {
    SetLanguage(c.language);
    qv::World caseWorld;
    caseWorld.scenes().SetSource(std::make_unique<testing::BuildOfScenes>(20));
    auto& roster = caseWorld.CreateObject("Roster").AddComponent<testing::RosterUnderTest>(testing::kTestNames,
                                                                                            testing::DefaultConfig());
    EXPECT_EQ(roster.playerCountryCode, c.country) << c.language << ": " << c.why;
    EXPECT_EQ(roster.initialIndex, c.initialIndex) << c.language;
  }
}

TEST_F(PlayerDataManagerTest, NamesMostlyComeFromTheUsListThenTheOwnCountry) {
  SetLanguage("French");
  PlayerDataManager& roster = Create();
  std::map<std::string, int> byCountry;
  // Each name belongs to one country only, so a drawn name tells which list it came from.
  const std::map<std::string, std::string> countryOf = {{"Ann", "US"},    {"Bob", "US"},   {"Cal", "US"},
                                                        {"Louis", "fr"}, {"Chloé", "fr"}, {"Minh", "vn"}};
  for (int round = 0; round < 40; ++round) {
    roster.ResetName();
    for (const Properties& p : roster.DinoList) byCountry[countryOf.at(p.BotName)] += 1;
  }
  // With 2000 draws the standard deviation of the US share is about 0.011, so a tolerance of 0.04
  // is well over three of them. The smaller share of vn varies less, about 0.006, and gets a
  // tighter limit.
  const double total = 40 * 50;
  // US: 0.79 * (0.71 + 0.29 / 3); own country: 0.21 + 0.79 * 0.29 / 3; any other: 0.79 * 0.29 / 3.
  EXPECT_NEAR(byCountry["US"] / total, 0.637, 0.04);
  EXPECT_NEAR(byCountry["fr"] / total, 0.286, 0.04);
  EXPECT_NEAR(byCountry["vn"] / total, 0.076, 0.025);
}

// Names and models of a roster built from scratch in a world of its own.
std::vector<std::string> RosterFromSeed(uint32_t seed) {
  // Seeding comes before anything is built, so that every draw made while building follows from
  // the seed.
  qv::Random::InitState(seed);
  qv::World run;
  run.scenes().SetSource(std::make_unique<testing::BuildOfScenes>(20));
  // Loaded once and shared by all runs, so the rosters compared differ only in their seed.
  static const SkinCatalog catalog =
      *SkinCatalog::LoadFile(std::filesystem::path(QV_SOURCE_DIR) / "assets" / "catalog" / "skins.json");
  // The mapper needs its catalog and the skin manager has to exist before the roster is created,
  // because the description below reads a skin from every entry.
  run.CreateObject("SkinTextureMapper").AddComponent<SkinTextureMapper>().Load(catalog);
  run.CreateObject("SkinManager").AddComponent<SkinManager>();
  auto& roster = run.CreateObject("Roster").AddComponent<testing::RosterUnderTest>(testing::kTestNames,
                                                                                    testing::DefaultConfig());
  std::vector<std::string> described;
  for (const Properties& p : roster.DinoList) {
    described.push_back(p.BotName + "/" + std::to_string(static_cast<int>(p.GetSkin()->characterModelType)) + "/" +
                        p.GetSkin()->skinMat->Name());
  }
  return described;
}

// Each call seeds the generator again, so neither the order in which the two sides are evaluated
// nor earlier draws affect the result.
TEST(PlayerDataManagerSeedTest, SameSeedGivesTheSameRoster) {
  EXPECT_EQ(RosterFromSeed(5), RosterFromSeed(5));
  EXPECT_NE(RosterFromSeed(5), RosterFromSeed(6));
}

// The only country has an empty list, so there is nothing to draw from; the bots still exist, with
// empty names.
TEST_F(PlayerDataManagerTest, MissingNamesGiveEmptyNames) {
  CreateSkinServices();
  PlayerDataManager& roster = CreateRoster(R"({"US": []})");
  for (const Properties& p : roster.DinoList) EXPECT_EQ(p.BotName, "");
}

// The values arrive through the configuration passed at creation, without a later update call. The
// third round list and the camera flag are not set here and show their defaults.
TEST_F(PlayerDataManagerTest, RemoteValuesAreCopied) {
  ConfigData config = testing::DefaultConfig();
  config.Set("force_online", true);
  config.Set("show_name", true);
  config.Set("leaderboard_period", int64_t{45});
  config.Set("list_enable_map1", std::string("5,6"));
  config.Set("new_version", std::string("2.0.0"));
  config.Set("update_mode", int64_t{2});
  config.Set("ranking_month", int64_t{202412});
  PlayerDataManager& roster = Create(config);
  EXPECT_TRUE(roster.forceOnline);
  EXPECT_TRUE(roster.showName);
  EXPECT_TRUE(roster.enableRotateCamera);
  EXPECT_EQ(roster.leaderboardPeriod, 45);
  EXPECT_EQ(roster.listSceneRound1, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(roster.listSceneRound3, (std::vector<int32_t>{8, 11, 9, 10, 12, 7, 13, 14, 16}));
  EXPECT_EQ(roster.sNewVersion, "2.0.0");
  EXPECT_EQ(roster.updateMode, UPDATE_MODE::ForceUpdate);
  EXPECT_EQ(roster.rankingMonth, 202412);
}

// The update reads its keys in a fixed order and gives up at the first value of the wrong type.
// Keys read earlier keep their new values, later ones keep the old, and the log names the bad key.
TEST_F(PlayerDataManagerTest, WrongTypeStopsTheUpdateAtThatKey) {
  PlayerDataManager& roster = Create();
  testing::LogCapture log;
  ConfigData config = testing::DefaultConfig();
  config.Set("force_online", true);
  config.Set("list_enable_map1", std::string("5"));
  config.Set("list_enable_map2", true);  // should be text
  config.Set("list_enable_map3", std::string("6"));
  config.Set("new_version", std::string("9.9.9"));
  const std::vector<int32_t> round2Before = roster.listSceneRound2;
  const std::string versionBefore = roster.sNewVersion;
  roster.UpdateConfigData(config);
  EXPECT_TRUE(roster.forceOnline) << "read before the bad key";
  EXPECT_EQ(roster.listSceneRound1, (std::vector<int32_t>{5})) << "read before the bad key";
  EXPECT_EQ(roster.listSceneRound2, round2Before);
  EXPECT_NE(roster.listSceneRound3, (std::vector<int32_t>{6})) << "after the bad key: old value";
  EXPECT_EQ(roster.sNewVersion, versionBefore);
  EXPECT_TRUE(log.Contains("list_enable_map2"));
}

// The build has 18 scenes, so 17 is the last valid index and "17,18" keeps only 17. Unusable items
// are dropped one by one, and the order of the rest is kept.
TEST_F(PlayerDataManagerTest, RoundListsKeepOnlyRoundScenesOfTheBuild) {
  world.scenes().SetSource(std::make_unique<testing::BuildOfScenes>(18, std::vector<int>{8}));
  PlayerDataManager& roster = Create();
  const std::vector<int32_t> inForce = {5, 6};
  struct Case {
    const char* text;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {"5,6,99", {5, 6}},
      {",5,,6,", {5, 6}},
      {"17,18", {17}},
      {"12, 13", {12, 13}},
      {"5,x,6", {5, 6}},
      {"-1,3,9", {9}},    // 3 is the summary screen
      {"7,8,9", {7, 9}},  // 8 is reserved for a scene still to come
      // Nothing playable: the list in force stays, so Play always reaches a round.
      {"", inForce},
      {"-1,-5", inForce},
      {"0,1,2,3,4", inForce},
      {"8", inForce},
      {"99999999999", inForce},
  };
  for (const Case& c : cases) {
    ConfigData config = testing::DefaultConfig();
    // Puts a known list in force before each case, so a rejected text is compared with 5,6 and not
    // with what the previous case left.
    config.Set("list_enable_map1", std::string("5,6"));
    roster.UpdateConfigData(config);
    config.Set("list_enable_map1", std::string(c.text));
    roster.UpdateConfigData(config);
    EXPECT_EQ(roster.listSceneRound1, c.want) << "\"" << c.text << "\"";
  }
}

// Numbers outside 0 to 2 mean Disable. The value 3 follows 2 on the same roster, so it also shows
// that an unknown number replaces the mode in force instead of keeping it.
TEST_F(PlayerDataManagerTest, UpdateModeFromItsNumber) {
  PlayerDataManager& roster = Create();
  const std::pair<int64_t, UPDATE_MODE> cases[] = {{0, UPDATE_MODE::Disable},
                                                   {1, UPDATE_MODE::SoftUpdate},
                                                   {2, UPDATE_MODE::ForceUpdate},
                                                   {3, UPDATE_MODE::Disable},
                                                   {-1, UPDATE_MODE::Disable}};
  for (const auto& [value, want] : cases) {
    ConfigData config = testing::DefaultConfig();
    config.Set("update_mode", value);
    roster.UpdateConfigData(config);
    EXPECT_EQ(roster.updateMode, want) << value;
  }
}

// The living are bots 0 to 24 and the player at 49, 26 in all. Keeping 20 means six must die, and
// they are taken from the lowest index up: 0 to 5. The 19 bots left get rank 20, the number kept.
TEST_F(PlayerDataManagerTest, TrimKillsTheLowestLivingBotsAndRanksTheRest) {
  PlayerDataManager& roster = Create();
  std::set<int> alive = Range(0, 25);
  alive.insert(49);
  SetAlive(roster, alive);
  roster.DinoList[49].SetPlayer();
  roster.KillAndKeepNumCharacterAlive(20);
  EXPECT_EQ(roster.AliveCount(), 20);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(roster.DinoList[i].Alive) << i;
  for (int i = 6; i < 25; ++i) {
    EXPECT_TRUE(roster.DinoList[i].Alive) << i;
    EXPECT_EQ(roster.DinoList[i].Rank, 20) << i;
  }
  EXPECT_TRUE(roster.DinoList[49].Alive);
  EXPECT_EQ(roster.DinoList[49].Rank, 999) << "the player is not ranked by the trim";
}

// With 12 alive there is nothing to trim for a limit of 20, so no flag or rank may move.
// RespawnAmount takes the total wanted, not the number to add: 20 - 12 = 8 dead bots return,
// lowest index first, so 0 to 7 live and 8 stays dead.
TEST_F(PlayerDataManagerTest, TrimWithFewBotsLeftChangesNothingAndRespawnFillsUp) {
  PlayerDataManager& roster = Create();
  const std::set<int> alive = Range(30, 42);  // 12 living bots, the player out
  SetAlive(roster, alive);
  roster.KillAndKeepNumCharacterAlive(20);
  for (const Properties& p : roster.DinoList) {
    EXPECT_EQ(p.Alive, alive.contains(p.index)) << p.index;
    EXPECT_EQ(p.Rank, 999) << p.index;
  }
  roster.RespawnAmount(20);
  EXPECT_EQ(roster.AliveCount(), 20);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(roster.DinoList[i].Alive) << i;
  EXPECT_FALSE(roster.DinoList[8].Alive);
}

// Entry 0 would be first in line but is the player's, so it is passed over without using up a
// place: entries 1, 2 and 3 come back.
TEST_F(PlayerDataManagerTest, RespawnNeverRevivesThePlayerEntry) {
  PlayerDataManager& roster = Create();
  SetAlive(roster, {});
  roster.DinoList[0].SetPlayer();
  roster.RespawnAmount(3);
  EXPECT_FALSE(roster.DinoList[0].Alive);
  EXPECT_TRUE(roster.DinoList[1].Alive);
  EXPECT_TRUE(roster.DinoList[3].Alive);
  EXPECT_EQ(roster.AliveCount(), 3);
}

// The only survivor is also ranked first, so both orders agree: entry 49 leads, and ranks 2, 3 and
// 4 follow.
TEST_F(PlayerDataManagerTest, TopFourOnASurvivalMapPutsTheSurvivorsFirst) {
  PlayerDataManager& roster = Create();
  SetAlive(roster, {49});
  roster.DinoList[49].Rank = 1;
  for (int i = 0; i < 49; ++i) roster.DinoList[i].Rank = 2 + i;
  const std::vector<Properties*> top = roster.GetTop4(false);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0]->index, 49);
  EXPECT_EQ(top[1]->Rank, 2);
  EXPECT_EQ(top[2]->Rank, 3);
  EXPECT_EQ(top[3]->Rank, 4);
}

TEST_F(PlayerDataManagerTest, TopFourFillsFromTheRankingAfterTheSurvivors) {
  PlayerDataManager& roster = Create();
  // Ranks 1..50 by index; the survivors are the entries ranked 10 and 20.
  for (Properties& p : roster.DinoList) p.Rank = p.index + 1;
  SetAlive(roster, {9, 19});
  // The two survivors take slots 0 and 1. The other slots are filled from the same positions of
  // the ranking, not from its top, so the entries ranked 1 and 2 do not appear.
  const std::vector<Properties*> top = roster.GetTop4(false);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0]->index, 9);
  EXPECT_EQ(top[1]->index, 19);
  EXPECT_EQ(top[2]->index, 2) << "positions 2 and 3 of the ranking";
  EXPECT_EQ(top[3]->index, 3);
}

// On a race map the alive flags play no part: everyone is dead here and the ranking alone decides.
// Entries 12 and 40 share rank 2 and keep their roster order, which needs a stable sort.
TEST_F(PlayerDataManagerTest, TopFourOnARaceMapIsTheRankingWithTiesInRosterOrder) {
  PlayerDataManager& roster = Create();
  roster.DinoList[30].Rank = 1;
  roster.DinoList[12].Rank = 2;
  roster.DinoList[40].Rank = 2;
  SetAlive(roster, {});
  const std::vector<Properties*> top = roster.GetTop4(true);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0]->index, 30);
  EXPECT_EQ(top[1]->index, 12);
  EXPECT_EQ(top[2]->index, 40);
  EXPECT_EQ(top[3]->index, 0) << "unplaced entries follow in roster order";
}

// All fifty are alive at this point, and the result must still be cut to four.
TEST_F(PlayerDataManagerTest, TopFourWithManySurvivorsIsFour) {
  PlayerDataManager& roster = Create();
  EXPECT_EQ(roster.GetTop4(false).size(), 4u);
}

TEST_F(PlayerDataManagerTest, RestartRevivesEveryoneAndKeepsSkins) {
  PlayerDataManager& roster = Create();
  // Holding the pointer keeps the old skin in memory, so the equality check below can only succeed
  // for the same object.
  const std::shared_ptr<Skin> skin = roster.DinoList[3].GetSkin();
  const std::string name = roster.DinoList[3].BotName;
  roster.DinoList[3].Kill();
  roster.DinoList[3].Rank = 7;
  roster.DinoList[49].SetPlayer();
  // A restart also clears the player mark, so the player's entry has to be marked again before the
  // next game.
  roster.RestartGame();
  for (const Properties& p : roster.DinoList) {
    EXPECT_TRUE(p.Alive);
    EXPECT_FALSE(p.Player);
    EXPECT_EQ(p.Rank, 999);
  }
  EXPECT_EQ(roster.DinoList[3].GetSkin(), skin);
  EXPECT_EQ(roster.DinoList[3].BotName, name) << "names stay while names are not shown";
}

// With only six names a bot can draw its old one again, so the test asks for more than 10 changes
// out of 50 and not for all.
TEST_F(PlayerDataManagerTest, RestartDrawsNewNamesWhenNamesAreShown) {
  ConfigData config = testing::DefaultConfig();
  config.Set("show_name", true);
  PlayerDataManager& roster = Create(config);
  std::vector<std::string> before;
  for (const Properties& p : roster.DinoList) before.push_back(p.BotName);
  roster.RestartGame();
  int changed = 0;
  for (int i = 0; i < 50; ++i) changed += roster.DinoList[i].BotName != before[i];
  EXPECT_GT(changed, 10);
}

TEST_F(PlayerDataManagerTest, ProfileIsLoadedAtCreationAndSaved) {
  // Stored before the roster exists, because creation is what loads the profile.
  qv::PrefsStore::Current().SetString(PlayerDataManager::PlayerSaveData, R"({"Level": 7, "Exp": 5, "Trophy": 40})");
  PlayerDataManager& roster = Create();
  EXPECT_EQ(roster.PlayerData.Level, 7);
  EXPECT_EQ(roster.PlayerData.Trophy, 40);

  roster.PlayerData.Trophy = 55;
  roster.SavePlayerData();
  // Wiping the profile in memory makes sure that the 55 read afterwards came from the store.
  roster.PlayerData = PlayerData{};
  roster.LoadPlayerData();
  EXPECT_EQ(roster.PlayerData.Trophy, 55);
}

// Nothing has been stored, so loading fails; the failure is logged and the player starts at level
// 1 with no trophies.
TEST_F(PlayerDataManagerTest, MissingProfileGivesAFreshOne) {
  testing::LogCapture log;
  PlayerDataManager& roster = Create();
  EXPECT_EQ(roster.PlayerData.Level, 1);
  EXPECT_EQ(roster.PlayerData.Trophy, 0);
  EXPECT_TRUE(log.Contains("Load failed"));
}

// The first roster stays the instance. The second only asks for its destruction, and as no frame
// runs in between, its object can still be read here.
TEST_F(PlayerDataManagerTest, ASecondRosterDestroysItself) {
  PlayerDataManager& first = Create();
  qv::GameObject& second = world.CreateObject("Another");
  second.AddComponent<testing::RosterUnderTest>(testing::kTestNames, testing::DefaultConfig());
  EXPECT_EQ(PlayerDataManager::Instance(), &first);
  EXPECT_TRUE(second.IsDestroyRequested());
}

// Respawn resets the alive flag, the player mark and the rank together. GetNewSkinInstance returns
// a separate object, so changing the copy's model leaves the entry's own skin a Dragon; an entry
// without a skin gives null.
TEST(PropertiesTest, RespawnAndSkinCopies) {
  auto skin = std::make_shared<Skin>();
  skin->characterModelType = CharacterModelType::Dragon;
  Properties p(skin, false, 4, "Ann");
  EXPECT_EQ(p.Rank, 999);
  EXPECT_FALSE(p.isAlive());
  p.SetPlayer();
  p.Rank = 3;
  p.Respawn();
  EXPECT_TRUE(p.Alive);
  EXPECT_FALSE(p.Player);
  EXPECT_EQ(p.Rank, 999);

  const std::shared_ptr<Skin> copy = p.GetNewSkinInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, skin);
  copy->characterModelType = CharacterModelType::Bird;
  EXPECT_EQ(p.GetSkin()->characterModelType, CharacterModelType::Dragon) << "the roster skin is untouched";
  EXPECT_EQ(Properties(nullptr, true, 0, "").GetNewSkinInstance(), nullptr);
}

}  // namespace
}  // namespace quorvix
