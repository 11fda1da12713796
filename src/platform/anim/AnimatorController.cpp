/*
 * Turns a JSON description of an animation state machine into an AnimatorController and refuses
 * one that could not run. FromJson fills the controller in a fixed order, parameters, then states,
 * then transitions, because a transition is checked with FindState against the states already
 * loaded. Small parsers map the text names of types and modes to enums and throw on an unknown
 * word. A failure leaves by exception, so a caller gets a complete controller or none at all.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qv {

namespace {

AnimatorParameterType ParseParameterType(const std::string& text) {
  if (text == "float") return AnimatorParameterType::Float;
  if (text == "int") return AnimatorParameterType::Int;
  if (text == "bool") return AnimatorParameterType::Bool;
  if (text == "trigger") return AnimatorParameterType::Trigger;
  throw std::runtime_error("unknown parameter type '" + text + "' (float, int, bool or trigger)");
}

// Matching is exact and case-sensitive, so "ifnot" throws where "ifNot" is accepted.
ConditionMode ParseMode(const std::string& text) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  for (const auto& [name, mode] : modes) {
    if (text == name) return mode;
  }
  throw std::runtime_error("unknown condition mode '" + text + "'");
}

}  // namespace

// A linear search in which the first of two equal names wins. The pointer refers into the states
// vector, so adding or removing states can leave it dangling; null means no such state.
const AnimatorStateData* AnimatorController::FindState(const std::string& stateName) const {
  for (const AnimatorStateData& state : states) {
    if (state.name == stateName) return &state;
  }
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document) {
  auto controller = std::make_shared<AnimatorController>();
  try {
    controller->name = document.value("name", "");
    // A missing list reads as an empty array, so parameters are optional, while a parameter
    // without a name throws from at().
    for (const auto& item : document.value("parameters", nlohmann::json::array())) {
      controller->parameters.push_back(
          {item.at("name").get<std::string>(), ParseParameterType(item.value("type", "bool")), item.value("default", 0.f)});
    }
    for (const auto& item : document.at("states")) {
      AnimatorStateData state;
      state.name = item.at("name").get<std::string>();
      state.tag = item.value("tag", "");
      state.length = item.value("length", 1.f);
      state.speed = item.value("speed", 1.f);
      state.loop = item.value("loop", false);
      state.hooks = item.value("hooks", std::vector<std::string>{});
      // Zero is refused along with negative lengths, since one cycle must take some time.
      if (state.length <= 0) throw std::runtime_error("state '" + state.name + "' needs a positive length");
      controller->states.push_back(state);
    }
    // The first state is the default one, so an empty list would leave nowhere to start.
    if (controller->states.empty()) throw std::runtime_error("a controller needs at least one state");
    for (const auto& item : document.value("transitions", nlohmann::json::array())) {
      AnimatorTransition transition;
      transition.from = item.value("from", "");
      transition.to = item.at("to").get<std::string>();
      // The target is required and must exist. An empty source passes the next check because it
      // stands for any state.
      if (!controller->FindState(transition.to)) throw std::runtime_error("transition to unknown state '" + transition.to + "'");
      if (!transition.from.empty() && !controller->FindState(transition.from)) {
        throw std::runtime_error("transition from unknown state '" + transition.from + "'");
      }
      // The flag records that the key was present, so an explicit exit time of 1 stays distinct
      // from the default of 1.
      if (item.contains("exitTime")) {
        transition.hasExitTime = true;
        transition.exitTime = item.at("exitTime").get<float>();
      }
      for (const auto& condition : item.value("conditions", nlohmann::json::array())) {
        transition.conditions.push_back({condition.at("parameter").get<std::string>(),
                                         ParseMode(condition.value("mode", "if")), condition.value("threshold", 0.f)});
      }
      controller->transitions.push_back(transition);
    }
  } catch (const nlohmann::json::exception& error) {
    // JSON errors gain the controller's name here. The runtime errors thrown above are another
    // type and pass through unchanged.
    throw std::runtime_error(std::string("animator controller '") + controller->name + "': " + error.what());
  }
  return controller;
}

}  // namespace qv
