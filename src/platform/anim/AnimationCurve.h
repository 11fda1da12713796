#pragma once
// A value over time made of keyframes joined by cubic Hermite segments: each key's out tangent
// and the next key's in tangent (value units per time unit) shape the segment between them.
// Before the first key and after the last the curve holds that key's value. Keys are kept sorted
// by time; scene files hold a curve as {"keys": [{"time", "value", "inTangent", "outTangent"}]},
// tangents defaulting to 0.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qv {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

struct AnimationCurve {
  std::vector<Keyframe> keys;

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between (zero tangents).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Keeps keys sorted; a key at an existing time replaces it.
  void AddKey(Keyframe key);
  float Evaluate(float time) const;  // 0 for a curve without keys
  bool operator==(const AnimationCurve&) const = default;
};

void to_json(nlohmann::json& json, const Keyframe& key);
void from_json(const nlohmann::json& json, Keyframe& key);
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

}  // namespace qv
