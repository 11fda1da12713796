/*
 * Builds, evaluates and serialises keyframe curves. Everything rests on one invariant, that keys
 * are sorted by time with no two at the same time: AddKey maintains it, the factories and
 * from_json go through AddKey, and Evaluate relies on it for its binary search and its division.
 * Code that edits the public keys vector directly must keep it as well.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"

namespace qv {

QV_STRUCT(Keyframe, fields.Add("time", &Keyframe::time)
                        .Add("value", &Keyframe::value)
                        .Add("inTangent", &Keyframe::inTangent)
                        .Add("outTangent", &Keyframe::outTangent));
// Files list the keys in time order, as AddKey keeps them.
QV_STRUCT(AnimationCurve, fields.Add("keys", &AnimationCurve::keys));

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With t0 == t1 the slope is 0 to avoid dividing by zero, and the second AddKey replaces the
  // first, leaving a single key with value v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  AnimationCurve curve;
  curve.AddKey({t0, v0, slope, slope});
  curve.AddKey({t1, v1, slope, slope});
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve curve;
  curve.AddKey({t0, v0, 0, 0});
  curve.AddKey({t1, v1, 0, 0});
  return curve;
}

// Equal end values and zero tangents give a flat curve, because the two value weights in Evaluate
// add up to 1.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return EaseInOut(t0, value, t1, value); }

void AnimationCurve::AddKey(Keyframe key) {
  // Finds the first key that is not earlier than the new one. With keys at 0 and 2, a key at 1
  // goes between them and a key at 2 overwrites the last. Times are compared exactly.
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys.end() && at->time == key.time) {
    *at = key;
  } else {
    keys.insert(at, key);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave time strictly inside the range, so next is neither the first key
  // nor the end, and span is above zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are per time unit, so span scales them to the segment. For Linear(0, 0, 2, 10) at
  // time 1, s is 0.5 and both slopes are 5: 0 + 0.125 * 2 * 5 + 0.5 * 10 - 0.125 * 2 * 5 = 5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void to_json(nlohmann::json& json, const Keyframe& key) {
  json = {{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}};
}

void from_json(const nlohmann::json& json, Keyframe& key) {
  key.time = json.value("time", 0.f);
  key.value = json.value("value", 0.f);
  key.inTangent = json.value("inTangent", 0.f);
  key.outTangent = json.value("outTangent", 0.f);
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) { json = {{"keys", curve.keys}}; }

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
  curve.keys.clear();
  // Going through AddKey sorts keys listed out of order, and the last of several at one time wins.
  // A missing "keys" entry gives an empty curve.
  for (const auto& item : json.value("keys", nlohmann::json::array())) curve.AddKey(item.get<Keyframe>());
}

}  // namespace qv
