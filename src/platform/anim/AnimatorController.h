#pragma once
// The data of an animation state machine: parameters, states (with their length in seconds) and
// the transitions between them. Characters, screens and props share controllers by name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qv {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
};

struct AnimatorStateData {
  std::string name;
  std::string tag;
  float length = 1;  // seconds of one cycle at speed 1
  float speed = 1;
  bool loop = false;
  std::vector<std::string> hooks;  // state hooks by registered name
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;

  const AnimatorStateData* FindState(const std::string& stateName) const;
  // Reads {"name", "parameters": [{"name","type","default"}], "states": [{"name","length","loop",
  // "speed","tag","hooks"}], "transitions": [{"from","to","conditions": [{"parameter","mode",
  // "threshold"}],"exitTime"}]}; throws std::runtime_error naming what is wrong.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document);
};

}  // namespace qv
