/*
 * Checks the events GameEventTracker writes: their names, their parameters in order, and the
 * milestone events that depend on counters in the preference store. Most tests make one call and
 * read the result back through the fixture's file. The parameterised ones set a stored counter or
 * vary a round's result first. The last test follows the same events into the second output, the
 * events stream.
 */
#include "analytics/GameEventTracker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "AnalyticsFixture.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/events/EventStream.h"

namespace quorvix {
namespace {

using nlohmann::ordered_json;
using TelvaneEventTracker::AdsSource;
using AnalyticsTest = testing::AnalyticsFixture;

// The counter is stored as it stood before the call, so a milestone belongs to countBefore + 1: 19
// leads to game_play_20.
struct MilestoneCase {
  int32_t countBefore;
  std::vector<std::string> events;
};

class GamePlayMilestones : public AnalyticsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(GamePlayMilestones, FireOnceAtTheirRoundStart) {
  qv::PrefsStore::Current().SetInt("BUSINESS_GAME_PLAY_COUNT", GetParam().countBefore);
  // The call itself raises the stored counter, so the milestone is judged on the new value.
  GameEventTracker::LogGamePlay("Race1", "round1");
  EXPECT_EQ(EventNames(), GetParam().events);
  EXPECT_EQ(qv::PrefsStore::Current().GetInt("BUSINESS_GAME_PLAY_COUNT"), GetParam().countBefore + 1);
}

// Milestones fire at 20, 25, 30, 35 and 40. The neighbours 19, 21 and 41 must stay quiet, and so
// must 45, although it continues the steps of five.
INSTANTIATE_TEST_SUITE_P(
    Counts, GamePlayMilestones,
    ::testing::Values(MilestoneCase{0, {"game_play"}}, MilestoneCase{18, {"game_play"}},
                      MilestoneCase{19, {"game_play", "game_play_20"}}, MilestoneCase{20, {"game_play"}},
                      MilestoneCase{24, {"game_play", "game_play_25"}},
                      MilestoneCase{29, {"game_play", "game_play_30"}},
                      MilestoneCase{34, {"game_play", "game_play_35"}},
                      MilestoneCase{39, {"game_play", "game_play_40"}}, MilestoneCase{40, {"game_play"}},
                      MilestoneCase{44, {"game_play"}}));

class InterShowMilestones : public AnalyticsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(InterShowMilestones, FireOnceAtTheirCount) {
  qv::PrefsStore::Current().SetInt("BUSINESS_INTERS_SHOW_COUNT", GetParam().countBefore);
  GameEventTracker::LogInterShow(AdsSource::EndGame);
  EXPECT_EQ(EventNames(), GetParam().events);
  EXPECT_EQ(qv::PrefsStore::Current().GetInt("BUSINESS_INTERS_SHOW_COUNT"), GetParam().countBefore + 1);
}

// Here 15, 20 and 35 fire, while 40 does not, unlike the round counter.
INSTANTIATE_TEST_SUITE_P(
    Counts, InterShowMilestones,
    ::testing::Values(MilestoneCase{13, {"inters_show"}}, MilestoneCase{14, {"inters_show", "inters_show_15"}},
                      MilestoneCase{15, {"inters_show"}}, MilestoneCase{19, {"inters_show", "inters_show_20"}},
                      MilestoneCase{34, {"inters_show", "inters_show_35"}}, MilestoneCase{39, {"inters_show"}}));

TEST_F(AnalyticsTest, TwentiethAndTwentyFirstRoundStartsFromAFreshProfile) {
  for (int round = 1; round <= 21; ++round) GameEventTracker::LogGamePlay("Race1", "round1");
  auto names = EventNames();
  // 21 round starts and one milestone make 22 events. The last three, from index 19, are the 20th
  // start, its milestone and the 21st start.
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 19, names.end()),
            (std::vector<std::string>{"game_play", "game_play_20", "game_play"}));
}

TEST_F(AnalyticsTest, CountersGoOnWhileEventsAreDropped) {
  qv::AnalyticsService::Current().SetReady(false);
  GameEventTracker::LogGamePlay("Race1", "round1");
  EXPECT_TRUE(Lines().empty());
  // The counter rises although nothing was written, so rounds started before the service is ready
  // still count towards the milestones.
  EXPECT_EQ(qv::PrefsStore::Current().GetInt("BUSINESS_GAME_PLAY_COUNT"), 1);
}

// An empty gold or fps means that its key is left out of the event, not sent as zero.
struct GameOverCase {
  const char* name;
  int32_t rank;
  std::optional<int32_t> gold;
  std::optional<int32_t> fps;
  ordered_json params;
};

class GameOver : public AnalyticsTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOver, ResultFollowsTheRankAndGoldOnlyWhenGiven) {
  const GameOverCase& c = GetParam();
  GameEventTracker::LogGameOver("Hexagon", "round2", c.rank, c.gold, c.fps);
  ASSERT_EQ(EventNames(), std::vector<std::string>{"game_over"});
  // Comparing the dumps rather than the values also fixes the order of the keys and the form of
  // the numbers.
  EXPECT_EQ(LastParams().dump(), c.params.dump());
}

// Rank 3 is the last that wins and rank 4 the first that loses. Gold, when given, stands between
// progress and result.
INSTANTIATE_TEST_SUITE_P(
    Ranks, GameOver,
    ::testing::Values(
        GameOverCase{"RankThreeWins", 3, {}, 58, {{"level", "Hexagon"}, {"category", "round2"}, {"progress", 3},
                                                  {"result", "Win"}, {"fps", 58}, {"days", 3}}},
        GameOverCase{"RankFourLoses", 4, {}, 60, {{"level", "Hexagon"}, {"category", "round2"}, {"progress", 4},
                                                  {"result", "Lose"}, {"fps", 60}, {"days", 3}}},
        GameOverCase{"EliminatedCarriesGold", 17, 25, 45,
                     {{"level", "Hexagon"}, {"category", "round2"}, {"progress", 17}, {"gold", 25},
                      {"result", "Lose"}, {"fps", 45}, {"days", 3}}},
        GameOverCase{"NoFrameRate", 1, {}, {}, {{"level", "Hexagon"}, {"category", "round2"}, {"progress", 1},
                                                {"result", "Win"}, {"days", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ImpressionWithoutRevenueSendsZero) {
  ImpressionData impression{"LocalMediation", "house", "rewarded_main", "REWARDED_VIDEO", std::nullopt};
  GameEventTracker::LogImpressionSuccessEvent(&impression);
  // The missing revenue goes out as 0.0, not as an absent key, and the dump would tell it from an
  // integer 0.
  EXPECT_EQ(LastParams().dump(), ordered_json({{"ad_platform", "LocalMediation"},
                                               {"ad_source", "house"},
                                               {"ad_unit_name", "rewarded_main"},
                                               {"ad_format", "REWARDED_VIDEO"},
                                               {"currency", "USD"},
                                               {"value", 0.0}})
                                     .dump());
  // The same impression again, now with a revenue, which must be passed on unrounded.
  impression.revenue = 0.0125;
  GameEventTracker::LogImpressionSuccessEvent(&impression);
  EXPECT_DOUBLE_EQ(LastParams()["value"].get<double>(), 0.0125);
}

TEST_F(AnalyticsTest, MissingImpressionIsIgnored) {
  // A null impression writes no event, while one that merely lacks its revenue is still sent.
  GameEventTracker::LogImpressionSuccessEvent(nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, ScreenViewsUseTheServiceEventAndTheHostAsClass) {
  GameEventTracker::LogScreenViewLobby();
  GameEventTracker::LogScreenViewGameover();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], qv::AnalyticsService::kScreenViewEvent);
  // Screen views carry just the name and the class, without the days that the round events add.
  EXPECT_EQ(lines[0]["params"].dump(),
            ordered_json({{"screen_name", "lobby"}, {"screen_class", GameEventTracker::kHostActivity}}).dump());
  EXPECT_EQ(lines[1]["params"]["screen_name"], "gameover");
}

TEST_F(AnalyticsTest, BareEventsCarryNoParameters) {
  GameEventTracker::LogRemoteConfigFetched();
  GameEventTracker::LogDailyRewardClaim(4);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The time is copied from the line under test because it cannot be known beforehand; the other
  // keys and their order must match exactly. Having no parameters still gives an empty object.
  EXPECT_EQ(lines[0].dump(), ordered_json({{"time", lines[0]["time"]},
                                           {"type", "event"},
                                           {"name", "remoteconfig_fetched"},
                                           {"params", ordered_json::object()}})
                                 .dump());
  EXPECT_EQ(lines[1]["params"].dump(), ordered_json({{"reward_day", 4}}).dump());
}

TEST_F(AnalyticsTest, EveryEventAlsoGoesToTheEventsStream) {
  qv::World world;
  world.Step(0.5f);
  std::string error;
  // Lies in the fixture's folder, so it is removed together with the analytics file.
  auto streamFile = folder / "events.jsonl";
  ASSERT_TRUE(qv::EventStream::Open(streamFile.string(), error)) << error;
  GameEventTracker::LogLeaderboardShow();
  GameEventTracker::LogSkipLevel("Race2");
  qv::AnalyticsService::Current().SetReady(false);
  // While the service is not ready, an event is kept out of the stream too, hence two lines below
  // and not three.
  GameEventTracker::LogSkipLevel("dropped");
  // Closed before reading, so the file is complete, and before the fixture removes its folder.
  qv::EventStream::Close();

  std::ifstream stream(streamFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The stream's own time is copied in the same way, which leaves the type, name, parameters and
  // key order to be compared.
  auto t = ordered_json::parse(lines[0])["t"];
  EXPECT_EQ(lines[0], ordered_json({{"t", t}, {"type", "analytics"}, {"name", "leaderboard_show"},
                                    {"params", ordered_json::object()}})
                          .dump());
  EXPECT_EQ(ordered_json::parse(lines[1])["params"].dump(),
            ordered_json({{"level", "Race2"}, {"days", 3}}).dump());
}

}  // namespace
}  // namespace quorvix
