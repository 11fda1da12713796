/*
 * Logs analytics events through the tracker's static calls and compares what the analytics service
 * received with expected names and parameters. A test makes its log call, then reads the output
 * back through the fixture's Lines, EventNames or LastParams. The first two suites pin down the
 * generic sender: how a flat list of names and values becomes parameters, and what gets left out.
 * The later tests cover readiness, the clock, the named operations built on top of the sender, and
 * the failure reason that depends on the network. Readiness, clock and internet check are shared
 * static state, so a test sets them before it logs.
 */
#include "analytics/GeneralGameEventTracker.h"

#include <gtest/gtest.h>

#include <optional>

#include "AnalyticsFixture.h"
#include "profile/ToolUtils.h"

namespace quorvix {
namespace {

using nlohmann::ordered_json;
using TelvaneEventTracker::AdsFailReason;
using TelvaneEventTracker::AdsSource;
using TelvaneEventTracker::AdsType;
using TelvaneEventTracker::EventParams;
using TelvaneEventTracker::GameResult;
using TelvaneEventTracker::GeneralGameEventTracker;
using AnalyticsTest = testing::AnalyticsFixture;

// One value handed to the sender and the form in which it should arrive. The name becomes the
// suffix of the generated test name, so it must be unique and alphanumeric.
struct ValueCase {
  const char* name;
  std::any value;
  ordered_json sent;  // null: the pair is left out
};

class SenderTyping : public testing::AnalyticsFixture, public ::testing::WithParamInterface<ValueCase> {};

// The tested value sits between two plain pairs, so a dropped pair must neither shift the names
// after it nor end the list early. For an absent optional the result is before = 1 and after = 2,
// with no "value" key at all, not even a null one.
TEST_P(SenderTyping, SendsTheServiceTypeOrLeavesThePairOut) {
  GeneralGameEventTracker::LogEvent("typed", {"before", 1, "value", GetParam().value, "after", 2});
  ordered_json expected = {{"before", 1}};
  // A null JSON value is the marker for omission, so the key is added only for a real expected
  // value. It goes in before "after" to keep the order of the call.
  if (!GetParam().sent.is_null()) expected["value"] = GetParam().sent;
  expected["after"] = 2;
  EXPECT_EQ(LastParams(), expected);
}

// Booleans arrive as the texts "True" and "False", not as JSON booleans. The Int64 case uses 2^40
// = 1099511627776, which a 32-bit conversion would destroy, and 0.5f is exact in binary, so it
// equals the double 0.5. An optional is unwrapped when it holds a value. An empty optional, an
// empty any, a char and an unsigned int are all left out.
INSTANTIATE_TEST_SUITE_P(
    Values, SenderTyping,
    ::testing::Values(ValueCase{"String", std::string("round1"), "round1"},
                      ValueCase{"Literal", "round2", "round2"},
                      ValueCase{"Float", 0.5f, 0.5},
                      ValueCase{"Double", 2.25, 2.25},
                      ValueCase{"Int64", int64_t{1} << 40, int64_t{1} << 40},
                      ValueCase{"NegativeInt32", int32_t{-7}, -7},
                      ValueCase{"True", true, "True"},
                      ValueCase{"False", false, "False"},
                      ValueCase{"OptionalWithValue", std::optional<int32_t>(12), 12},
                      ValueCase{"OptionalAbsent", std::optional<int32_t>(), nullptr},
                      ValueCase{"Absent", std::any(), nullptr},
                      ValueCase{"UnsupportedChar", 'x', nullptr},
                      ValueCase{"UnsupportedUnsigned", 5u, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole parameter list in its flat form, with names at even positions and values at odd ones,
// and the object it should produce.
struct ListCase {
  const char* name;
  EventParams params;
  ordered_json sent;
};

class SenderLists : public testing::AnalyticsFixture, public ::testing::WithParamInterface<ListCase> {};

// A bad pair costs only itself: {5, 1, "b", 2} loses 5 and 1 together, and the walk resumes at
// "b".
TEST_P(SenderLists, WalksTheListInPairs) {
  GeneralGameEventTracker::LogEvent("listed", GetParam().params);
  // The event must go out once even when no parameter survives. This is an ASSERT because without
  // an event there are no last parameters to compare.
  ASSERT_EQ(EventNames(), std::vector<std::string>{"listed"});
  EXPECT_EQ(LastParams(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SenderLists,
    ::testing::Values(ListCase{"Empty", {}, ordered_json::object()},
                      ListCase{"OddLengthDropsTheLastName", {"a", 1, "b"}, {{"a", 1}}},
                      ListCase{"NameThatIsNotText", {5, 1, "b", 2}, {{"b", 2}}},
                      ListCase{"EveryValueLeftOut", {"a", std::optional<int32_t>()}, ordered_json::object()}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls made while the service is not ready are discarded, not queued. A queue would show up at
// the end as two game_play events instead of one.
TEST_F(AnalyticsTest, EventsAndUserPropertiesAreDroppedUntilTheServiceIsReady) {
  qv::AnalyticsService::Current().SetReady(false);
  GeneralGameEventTracker::LogEvent_2("game_play");
  GeneralGameEventTracker::LogFirstOpenTime();
  EXPECT_TRUE(Lines().empty());

  qv::AnalyticsService::Current().SetReady(true);
  GeneralGameEventTracker::LogEvent_2("game_play");
  EXPECT_EQ(EventNames(), std::vector<std::string>{"game_play"});
}

TEST_F(AnalyticsTest, FirstOpenTimeIsTheCurrentUnixSecondsAsText) {
  // A fixed clock makes the expected text exact.
  ToolUtils::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'712'345'678)); });
  GeneralGameEventTracker::LogFirstOpenTime();
  // The fixed clock is removed before the assertions, because a failing ASSERT leaves the test at
  // once and would otherwise carry the fixed time into later tests.
  ToolUtils::SetClock({});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["type"], "user_property");
  EXPECT_EQ(lines[0]["name"], "user_first_open_time");
  EXPECT_EQ(lines[0]["value"], "1712345678");
}

// The log call is stored as a function because the case values are built when tests are
// registered, before any fixture exists. It runs only inside the test body.
struct CatalogueCase {
  const char* name;
  std::function<void()> log;
  const char* event;
  ordered_json params;
};

class Catalogue : public testing::AnalyticsFixture, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(Catalogue, SendsTheNamesInOrderWithDaysLast) {
  GetParam().log();
  ASSERT_EQ(EventNames(), std::vector<std::string>{GetParam().event});
  // Comparing the dumped text makes key order count as well as content, so a parameter sent in the
  // wrong place fails.
  EXPECT_EQ(LastParams().dump(), GetParam().params.dump());
}

// Enumerators are expected as their own names in text. Empty progress and gold drop out of
// game_over without disturbing the other keys, and the soft update event carries no days.
INSTANTIATE_TEST_SUITE_P(
    Operations, Catalogue,
    ::testing::Values(
        CatalogueCase{"GameOverEliminated",
                      [] { GeneralGameEventTracker::LogGameOver("Race1", GameResult::Lose, 14, 30, "round1"); },
                      "game_over",
                      {{"result", "Lose"}, {"level", "Race1"}, {"progress", 14}, {"gold", 30}, {"category", "round1"},
                       {"days", 3}}},
        CatalogueCase{"GameOverWithoutProgressOrGold",
                      [] { GeneralGameEventTracker::LogGameOver("Race1", GameResult::Skip, {}, {}, "round2"); },
                      "game_over",
                      {{"result", "Skip"}, {"level", "Race1"}, {"category", "round2"}, {"days", 3}}},
        CatalogueCase{"RemoteNotification", [] { GeneralGameEventTracker::LogNotificationRemoteClick("Hi", "Play"); },
                      "notification_click",
                      {{"type", "remote"}, {"title", "Hi"}, {"body", "Play"}, {"days", 3}}},
        CatalogueCase{"SoftUpdateWithoutDays",
                      [] { GeneralGameEventTracker::LogDialogSoftUpdateShow("1.1.7", "1.1.8"); },
                      "dialog_soft_update_show",
                      {{"current_version", "1.1.7"}, {"new_version", "1.1.8"}}},
        CatalogueCase{"RewardComplete",
                      [] { GeneralGameEventTracker::LogRewardComplete(AdsType::X2Reward, AdsSource::EndGame); },
                      "rewarded_complete",
                      {{"type", "X2Reward"}, {"source", "EndGame"}, {"days", 3}}},
        CatalogueCase{"InterShowFail",
                      [] {
                        // The error text is the first argument but is sent after source and
                        // reason, so argument order says nothing about the order of the keys.
                        GeneralGameEventTracker::LogInterShowFail("timeout", AdsSource::InGame,
                                                                  AdsFailReason::low_fps);
                      },
                      "inters_show_fail",
                      {{"source", "InGame"}, {"reason", "low_fps"}, {"error", "timeout"}, {"days", 3}}},
        CatalogueCase{"ShopBuySuccess", [] { GeneralGameEventTracker::LogShopBuySuccess("UnlockDragon"); },
                      "shop_buy_success",
                      {{"item", "UnlockDragon"}, {"days", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReasonCase {
  const char* name;
  bool internet;
  const char* reason;
};

class FailedAdReason : public testing::AnalyticsFixture, public ::testing::WithParamInterface<ReasonCase> {};

// The caller passes no reason for a failed rewarded ad or banner. The tracker picks it from the
// availability function: true gives no_fills, false gives no_internet.
TEST_P(FailedAdReason, DependsOnTheNetworkConnection) {
  GeneralGameEventTracker::SetInternetAvailability([&] { return GetParam().internet; });
  GeneralGameEventTracker::LogRewardShowFail(AdsType::Revive, AdsSource::InGame, "no video");
  EXPECT_EQ(LastParams().dump(), ordered_json({{"type", "Revive"},
                                               {"source", "InGame"},
                                               {"reason", GetParam().reason},
                                               {"error", "no video"},
                                               {"days", 3}})
                                     .dump());
  // The banner event follows the same rule. LastParams now refers to this newer event.
  GeneralGameEventTracker::LogBannerShowFail("none");
  EXPECT_EQ(LastParams()["reason"], GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Network, FailedAdReason,
                         ::testing::Values(ReasonCase{"Connected", true, "no_fills"},
                                           ReasonCase{"Offline", false, "no_internet"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvix
