/*
 * Checks curve evaluation against values worked out by hand, along with key insertion and the JSON
 * form. Between two keys the curve is a cubic shaped by their values and tangents; outside them it
 * holds the nearest end value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"

namespace qv {
namespace {

// Smoothstep is 3t² - 2t³, so a quarter of the way gives 0.1875 - 0.03125 = 0.15625. In the scaled
// case, time 1.5 of 2 is t = 0.75, which gives 0.84375 and so 2 + 4 * 0.84375 = 5.375.
TEST(AnimationCurve, MadeCurvesHitTheirKnownShapes) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      {"linear start", AnimationCurve::Linear(1, 10, 3, 20), 1, 10},
      {"linear middle", AnimationCurve::Linear(1, 10, 3, 20), 2, 15},
      {"linear quarter", AnimationCurve::Linear(1, 10, 3, 20), 1.5f, 12.5f},
      {"linear end", AnimationCurve::Linear(1, 10, 3, 20), 3, 20},
      {"ease in-out quarter (smoothstep)", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in-out scaled", AnimationCurve::EaseInOut(0, 2, 2, 6), 1.5f, 2 + 4 * 0.84375f},
      {"constant", AnimationCurve::Constant(0, 5, 7), 2.5f, 7},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_EQ(curve.Evaluate(-100), 10);
  EXPECT_EQ(curve.Evaluate(0.99f), 10);
  EXPECT_EQ(curve.Evaluate(3.01f), 20);
  EXPECT_EQ(curve.Evaluate(1e9f), 20);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
  AnimationCurve single;
  // With a single key there is no segment, so its tangents have no effect.
  single.AddKey({2, 4, 1, 1});
  EXPECT_EQ(single.Evaluate(0), 4);
  EXPECT_EQ(single.Evaluate(9), 4);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Rising out of the first key and falling into the last: a bump between two equal values.
  AnimationCurve bump;
  bump.AddKey({0, 0, 0, 2});
  bump.AddKey({1, 0, -2, 0});
  // Halfway, each tangent contributes an eighth of its size: 2/8 + 2/8 = 0.5. Over the segment of
  // length 2 below, this doubles to 1.
  EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_GT(bump.Evaluate(0.25f), 0);
  // Tangents are per unit of time, so a longer segment bulges more.
  AnimationCurve longBump;
  longBump.AddKey({0, 0, 0, 2});
  longBump.AddKey({2, 0, -2, 0});
  EXPECT_NEAR(longBump.Evaluate(1), 1, 1e-6f);
}

TEST(AnimationCurve, ThreeKeysPassThroughEachKey) {
  AnimationCurve curve;
  // Added out of order; the keys must end up sorted by time.
  curve.AddKey({1, 5});
  curve.AddKey({0, 0});
  curve.AddKey({2, -3});
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[1].time, 1);
  EXPECT_EQ(curve.Evaluate(0), 0);
  EXPECT_EQ(curve.Evaluate(1), 5);
  EXPECT_EQ(curve.Evaluate(2), -3);
  // A key at an existing time replaces the old one instead of adding a duplicate.
  curve.AddKey({1, 6});
  EXPECT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.Evaluate(1), 6);
}

TEST(AnimationCurve, ReadsAndWritesSceneJson) {
  auto json = nlohmann::json::parse(R"({"keys": [
      {"time": 1, "value": 1, "inTangent": 0.5},
      {"time": 0, "value": 0, "outTangent": 2}]})");
  // Reading sorts the keys by time and sets missing tangents to 0.
  AnimationCurve curve = json.get<AnimationCurve>();
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[0], (Keyframe{0, 0, 0, 2}));
  EXPECT_EQ(curve.keys[1], (Keyframe{1, 1, 0.5f, 0}));
  EXPECT_EQ(nlohmann::json(curve).get<AnimationCurve>(), curve);
}

}  // namespace
}  // namespace qv
