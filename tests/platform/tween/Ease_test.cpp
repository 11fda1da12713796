/*
 * Checks the easing functions as plain maths, with no world or tween involved. Evaluate is
 * compared with known values, then tested for exact ends, clamped time and the symmetry within
 * each In, Out and InOut family. The last test sends names through EaseName and ParseEase and
 * back. Failure messages carry the ease name, since most checks run inside loops.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

namespace qv {
namespace {

// Kept by hand: an ease left out here is skipped by both tests that loop over the list. Unset is
// not in it, which lets the parsing test use Unset as a starting value that no entry equals.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, KnownValuesOfTheStandardFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. Results may leave the range 0 to 1: InBack at 0.5
  // is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and OutBack mirrors it to 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},       {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},             {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},           {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},           {Ease::OutCubic, 0.25f, 0.578125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},         {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},         {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},    {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},         {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InOutExpo, 0.5f, 0.5f},           {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::OutCirc, 0.5f, 0.86602540f},      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},       {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},           {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},     {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},        {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},        {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},  {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
  }
}

// The ends are compared exactly because tweens must land on their end values. A bare formula is
// not enough for that: 2^(10t - 10) for InExpo still gives about 0.00098 at t = 0.
TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsTime) {
  for (Ease ease : kAllEases) {
    EXPECT_EQ(Evaluate(ease, 0), 0) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 1), 1) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 7), 1) << EaseName(ease);
  }
}

TEST(Ease, OutIsInMirroredAndInOutJoinsThem) {
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const auto& [in, out, inOut] : families) {
    // Ten samples from 0.05 to 0.95; the ends have their own test. For OutQuad at 0.25 the mirror
    // gives 1 - 0.75 * 0.75 = 0.4375. The InOut check is symmetry about the midpoint: InOutQuad is
    // 0.125 at 0.25 and 0.875 at 0.75.
    for (float t = 0.05f; t < 1; t += 0.1f) {
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f) << EaseName(out) << " at " << t;
      EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-5f) << EaseName(inOut) << " at " << t;
    }
  }
}

TEST(Ease, ParsesTheNamesSceneFilesUse) {
  for (Ease ease : kAllEases) {
    // Reset on each pass, so a parse that reports success without storing its result is caught.
    Ease parsed = Ease::Unset;
    ASSERT_TRUE(ParseEase(EaseName(ease), parsed)) << EaseName(ease);
    EXPECT_EQ(parsed, ease);
  }
  Ease parsed = Ease::Linear;
  EXPECT_TRUE(ParseEase("OutCubic", parsed));
  EXPECT_EQ(parsed, Ease::OutCubic);
  EXPECT_TRUE(ParseEase("Unset", parsed));
  EXPECT_EQ(parsed, Ease::Unset);
  // Matching is case-sensitive. The three refused names must not store another ease: parsed still
  // holds the Unset from the successful parse above.
  EXPECT_FALSE(ParseEase("outcubic", parsed));
  EXPECT_FALSE(ParseEase("Flash", parsed));
  EXPECT_FALSE(ParseEase("", parsed));
  EXPECT_EQ(parsed, Ease::Unset);
}

}  // namespace
}  // namespace qv
