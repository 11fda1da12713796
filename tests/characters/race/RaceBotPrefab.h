#pragma once
// A race bot built by hand takes the jump triggers its map's bot prefab sets, so that a test of one
// course's bots checks the values that course ships with.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/race/RaceAIController.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix::test {

template <typename Controller>
void TakeJumpRulesFromPrefab(Controller& controller) {
  const std::string type = qv::ComponentRegistry::Global().NameOf(typeid(Controller));  // "Race2AIController"
  const std::string map = type.substr(0, type.find("AIController"));
  std::ifstream file(std::string(QV_SOURCE_DIR) + "/assets/prefabs/bots/" + map + "Bot.json");
  const nlohmann::json prefab = nlohmann::json::parse(file);
  for (const nlohmann::json& child : prefab.at("children")) {
    for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
      if (component.at("type") != type) continue;
      RaceAIController& rules = controller;
      rules.obstacleLandingJumpChance = component.at("obstacleLandingJumpChance");
      rules.obstacleHitJumpChance = component.at("obstacleHitJumpChance");
      rules.botHitJumpChance = component.at("botHitJumpChance");
      rules.jumpOnGroundJump = component.at("jumpOnGroundJump");
      rules.jumpWhenStuck = component.at("jumpWhenStuck");
      return;
    }
  }
  ADD_FAILURE() << map << "Bot.json has no " << type;
}

}  // namespace quorvix::test
