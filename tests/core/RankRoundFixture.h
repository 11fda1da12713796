#pragma once
// A round scene's ranking pieces over a full roster (the player at entry 49): scene sequencing,
// destination registry for the map, round controller and a qualification service of the test's
// type, with the counters as texts. Events and analytics are recorded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchFlowFixture.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/ScenesManager.h"
#include "core/NetworkChecking.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/events/EventStream.h"
#include "platform/ui/Text.h"

namespace quorvix::testing {

// Names a parameterised case by its `round` field.
template <typename Case>
std::string RoundName(const ::testing::TestParamInfo<Case>& info) {
  return "Round" + std::to_string(info.param.round);
}

class RankRoundFixture : public MatchFlowFixture {
 protected:
  static constexpr int kPlayer = PlayerDataManager::kPlayerIndex;

  RankRoundFixture() {
    auto analytics = std::make_unique<qv::AnalyticsService>();
    analytics->SetReady(true);
    qv::AnalyticsService::SetCurrent(std::move(analytics));
    qv::EventStream::SetListener([this](const nlohmann::ordered_json& event) { events.push_back(event); });
    NetworkChecking::internetStatus = true;
    for (int i = 0; i < PlayerDataManager::kRosterSize; ++i) {
      roster->DinoList.emplace_back(nullptr, true, i, "Bot" + std::to_string(i));
    }
    roster->DinoList[kPlayer].SetPlayer();
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
  }

  ~RankRoundFixture() override {
    qv::EventStream::SetListener({});
    qv::AnalyticsService::SetCurrent(nullptr);
  }

  template <typename Service>
  Service& Round(Map map, int32_t round) {
    ScenesManager::Instance()->currentRound = round;
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.SetActive(false);
    registry.AddComponent<DestinationManager>().currentMap = map;
    registry.SetActive(true);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    qv::GameObject& object = world.CreateObject("RankManager");
    object.SetActive(false);
    auto& service = object.AddComponent<Service>();
    service.txtRank = &world.CreateObject("Rank").AddComponent<qv::Text>();
    service.txtFinished = &world.CreateObject("Finished").AddComponent<qv::Text>();
    object.SetActive(true);
    Frames(1);
    return service;
  }

  Properties& Entry(int index) { return roster->DinoList[index]; }

  std::vector<nlohmann::ordered_json> Events(const std::string& type) const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& event : events) {
      if (event["type"] == type) found.push_back(event);
    }
    return found;
  }

  // (index, rank) of every "rank" line, in order.
  std::vector<std::pair<int, int>> Placements() const {
    std::vector<std::pair<int, int>> placed;
    for (const auto& event : Events("rank")) placed.emplace_back(event["index"], event["rank"]);
    return placed;
  }

  // The params of every "game_over" analytics event.
  std::vector<nlohmann::ordered_json> GameOvers() const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& event : Events("analytics")) {
      if (event["name"] == "game_over") found.push_back(event["params"]);
    }
    return found;
  }

  GameManager* game = nullptr;
  std::vector<nlohmann::ordered_json> events;
};

}  // namespace quorvix::testing
