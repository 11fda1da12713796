/*
 * Plays matches by calling the screens' own handlers after fixed waits in game time. Frame picks
 * the press from the active scene, while OnEvent gathers the rounds into summary_ and prints it
 * when the match is over. The two meet in matchBooked_: the result screen is not left until the
 * match_over event has arrived. The match count rises on leaving that screen, and the run ends at
 * the next lobby visit once the count is reached.
 */
#include "app/MatchDriver.h"

#include <cstdio>

#include "core/BoxPool.h"
#include "core/EndSceneScript.h"
#include "core/ScenesManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/services/events/EventStream.h"

namespace quorvix {

namespace {
// Roughly how long a person looks at each screen before pressing on.
constexpr double kLobbySeconds = 1.0;
constexpr double kSummarySeconds = 12.0;
constexpr double kResultSeconds = 8.0;
constexpr double kDoubleRewardSeconds = 3.0;  // once the reward panel has slid in

}  // namespace

MatchDriver::MatchDriver(qv::World& world, int matches, bool doubleRewards)
    : world_(world), matches_(matches), doubleRewards_(doubleRewards) {
  // The listener captures this, so the destructor has to clear it before the driver goes away.
  qv::EventStream::SetListener([this](const nlohmann::ordered_json& event) { OnEvent(event); });
}

MatchDriver::~MatchDriver() { qv::EventStream::SetListener({}); }

// True means the name is known, not that something was pressed: when the screen's object is absent
// the call does nothing. A new name must be added to Knows as well.
bool MatchDriver::Press(std::string_view name) {
  qv::World& world = qv::World::Current();
  if (name == "play") {
    if (ScenesManager* scenes = ScenesManager::Instance()) scenes->Load1stPhase();
  } else if (name == "next_game") {
    if (EndSceneScript* result = world.FindObjectOfType<EndSceneScript>()) result->OnClickLoadNextGame();
  } else if (name == "next_round") {
    if (BoxPool* summary = world.FindObjectOfType<BoxPool>()) summary->OnClickNextRound();
  } else if (name == "double_reward") {
    if (EndSceneScript* result = world.FindObjectOfType<EndSceneScript>()) result->OnClickTwiceReward();
  } else if (name == "menu") {
    if (EndSceneScript* result = world.FindObjectOfType<EndSceneScript>()) result->OnClickMenu();
  } else {
    return false;
  }
  return true;
}

bool MatchDriver::Knows(std::string_view name) {
  for (const char* known : {"play", "next_game", "next_round", "double_reward", "menu"}) {
    if (name == known) return true;
  }
  return false;
}

// The observer hears of the press first, before the handler can change the scene.
void MatchDriver::PressNow(std::string_view press) {
  if (onPress) onPress(press);
  Press(press);
}

void MatchDriver::OnEvent(const nlohmann::ordered_json& event) {
  const std::string type = event.value("type", "");
  if (type == "round_started") {
    summary_["rounds"].push_back({{"round", event["round"]}, {"map", event["map"]}, {"scene", event["scene"]}});
  } else if (type == "round_over" && summary_.contains("rounds") && !summary_["rounds"].empty()) {
    // Results go to the round started last; a round_over with no round before it is ignored.
    auto& round = summary_["rounds"].back();
    round["playerRank"] = event["playerRank"];
    round["qualified"] = event["playerQualified"];
    round["alive"] = event["alive"];
  } else if (type == "match_over") {
    // The count still excludes this match, since Frame raises it later: the first match prints 1.
    summary_["match"] = matchesPlayed_ + 1;
    summary_["rank"] = event["rank"];
    summary_["rewards"] = {{"gold", event["gold"]},       {"exp", event["exp"]},
                           {"trophyChange", event["trophyChange"]}, {"level", event["level"]},
                           {"levelUp", event["levelUp"]}};
    std::printf("%s\n", summary_.dump().c_str());
    // Lets a reader on a pipe see each match as it ends.
    std::fflush(stdout);
    summary_ = nlohmann::ordered_json::object();
    matchBooked_ = true;
  }
}

// Presses at most once per scene, as pressed_ is cleared only when the build index changes.
void MatchDriver::PressWhenReady(double waitSeconds, const qv::TimeState& time, std::string_view press) {
  if (pressed_ || time.time - sceneStart_ < waitSeconds) return;
  pressed_ = true;
  PressNow(press);
}

void MatchDriver::Frame(const qv::TimeState& time) {
  const qv::Scene& scene = world_.scenes().activeScene();
  if (scene.buildIndex != sceneSeen_) {
    sceneSeen_ = scene.buildIndex;
    sceneStart_ = time.time;
    pressed_ = false;
    rewardAsked_ = false;
  }
  if (scene.name == ScenesManager::Menu) {
    if (matchesPlayed_ >= matches_) {
      finished_ = true;
      world_.RequestQuit();
      return;
    }
    PressWhenReady(kLobbySeconds, time, "play");
  } else if (scene.name == ScenesManager::KnockOut) {
    PressWhenReady(kSummarySeconds, time, "next_round");
  } else if (scene.name == ScenesManager::GameFinish && matchBooked_) {
    // Does not set pressed_, so the press that leaves the screen still follows: the reward at 3 s,
    // the exit at 8 s.
    if (doubleRewards_ && !rewardAsked_ && time.time - sceneStart_ >= kDoubleRewardSeconds) {
      rewardAsked_ = true;
      PressNow("double_reward");
    }
    // Repeats the test inside PressWhenReady because the count must rise exactly once, and before
    // the choice below. With two matches asked for, the first exit sees 1 < 2 and presses
    // next_game, the second sees 2 and presses menu.
    if (!pressed_ && time.time - sceneStart_ >= kResultSeconds) {
      matchBooked_ = false;
      ++matchesPlayed_;
      qv::log::Info("Match ", matchesPlayed_, " of ", matches_, " played");
      PressWhenReady(kResultSeconds, time, matchesPlayed_ < matches_ ? "next_game" : "menu");
    }
  }
}

}  // namespace quorvix
