/*
 * Builds sequences of tweens, intervals and callbacks, steps a world through them in fixed frames
 * and compares the mover's transform and the recorded marks with a timeline worked out by hand.
 * The tests go from placing steps to looping, nesting, early completion and ownership. A sequence
 * is put together before the first frame and is fixed once it plays, so the tests that expect
 * playback build first and call Run afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenService.h"

namespace qv {
namespace {

// A power of two, so sums of frames and the linear positions below are exact and can be compared
// with EXPECT_EQ.
constexpr float kFrame = 0.125f;

class SequenceTest : public ::testing::Test {
 protected:
  // Rounds to whole frames: 0.5 s at 0.125 s is 4 steps. A time that is not a multiple of the
  // frame is not reached exactly.
  void Run(float seconds, float frame = kFrame) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) world.Step(frame);
  }
  // Linear progress keeps positions proportional to time, so expected values can be read straight
  // off the timeline.
  Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }

  // Must stay the first member: members are initialised in declaration order, and mover is created
  // from this world.
  World world;
  TweenService& tweens = TweenService::Get();
  Transform& mover = world.CreateObject("mover").transform();
  std::vector<std::string> marks;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirPlaces) {
  Tween sequence = tweens.Sequence();
  // Positions are relative to what has been built so far. Join shares the start of the step
  // appended before it, Insert takes a time from the sequence start, and the later PrependInterval
  // moves everything already placed by 0.5 s. So the z move inserted at 0.25 runs from 0.75, and
  // at 1.0 s the mover is halfway in x, y and z: (0.5, 1, 0.5).
  sequence.Append(Linear(tweens.LocalMoveX(mover, 1, 1)))          // 0.5 .. 1.5 after the prepended interval
      .Join(Linear(tweens.LocalMoveY(mover, 2, 1)))                // 0.5 .. 1.5
      .AppendInterval(0.5f)                                        // 1.5 .. 2.0
      .AppendCallback([&] { marks.push_back("callback x=" + std::to_string(mover.localPosition().x)); })
      .Append(Linear(tweens.LocalMoveX(mover, 0, 0.5f)))           // 2.0 .. 2.5
      .Insert(0.25f, Linear(tweens.LocalMoveZ(mover, 1, 0.5f)))    // 0.75 .. 1.25
      .InsertCallback(0, [&] { marks.push_back("at 0"); })
      .PrependInterval(0.5f)
      .OnComplete([&] { marks.push_back("complete"); });

  const std::vector<std::pair<float, Vec3>> timeline = {
      {0.5f, {0, 0, 0}},     {0.75f, {0.25f, 0.5f, 0}}, {1.0f, {0.5f, 1, 0.5f}}, {1.25f, {0.75f, 1.5f, 1}},
      {1.75f, {1, 2, 1}},    {2.0f, {1, 2, 1}},         {2.25f, {0.5f, 2, 1}},   {2.5f, {0, 2, 1}}};
  float now = 0;
  for (auto [time, position] : timeline) {
    Run(time - now);
    now = time;
    EXPECT_EQ(mover.localPosition(), position) << "at " << time;
    // The callback inserted at 0 was shifted too, and has run by the 0.5 s mark.
    if (time == 0.5f) {
      EXPECT_EQ(marks, std::vector<std::string>({"at 0"}));
    }
    // The appended callback is due at 2.0 s, so it must not have run yet.
    if (time == 1.75f) {
      EXPECT_EQ(marks.size(), 1u);
    }
  }
  EXPECT_EQ(marks, std::vector<std::string>({"at 0", "callback x=1.000000", "complete"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesEndedEvenAcrossALongFrame) {
  // The pop of the interface: scale 1.2, 0.8, then 1, each step from where the last one ended.
  Tween pop = tweens.Sequence();
  pop.Append(Linear(tweens.Scale(mover, 1.2f, 0.25f)))
      .Append(Linear(tweens.Scale(mover, 0.8f, 0.25f)))
      .Append(Linear(tweens.Scale(mover, 1, 0.25f)));
  // Two frames of 0.3125 s, each crossing a step boundary. The second goes from inside step two to
  // 0.625 s, halfway through step three. Step two must therefore write its end, 0.8, before step
  // three reads its start, or the result would not be 0.9.
  world.Step(0.625f * 0.5f);
  world.Step(0.625f * 0.5f);
  EXPECT_NEAR(mover.localScale().x, 0.9f, 1e-6f);  // halfway from 0.8 to 1
  Run(0.125f);
  EXPECT_EQ(mover.localScale(), Vec3(1));
  EXPECT_FALSE(pop.IsActive());
}

TEST_F(SequenceTest, EndlessRestartSequenceKeepsItsCycleOverManyLoops) {
  // A punching hand: out in 0.4 s, hold 0.5 s, back in 0.4 s, hold 1 s: 2.3 s a cycle.
  int cycles = 0;
  Tween punch = tweens.Sequence();
  punch.Append(tweens.LocalMoveX(mover, 4, 0.4f).SetEase(Ease::InOutQuad))
      .AppendInterval(0.5f)
      .Append(tweens.LocalMoveX(mover, 0, 0.4f).SetEase(Ease::InOutQuad))
      .AppendInterval(1)
      .SetLoops(-1)
      .OnStepComplete([&] { ++cycles; });
  // The same motion computed directly from the absolute time, so an error that builds up from
  // cycle to cycle in the sequence shows as a growing difference.
  auto expected = [](double time) {
    double t = std::fmod(time, 2.3);
    auto inOutQuad = [](double u) { return u < 0.5 ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2) / 2; };
    if (t < 0.4) return 4 * inOutQuad(t / 0.4);
    if (t < 0.9) return 4.0;
    if (t < 1.3) return 4 * (1 - inOutQuad((t - 0.9) / 0.4));
    return 0.0;
  };
  // 12000 frames are about 200 s, or 86 full cycles. The expected position uses the world's own
  // clock, which keeps rounding in the frame times out of the comparison.
  for (int frame = 1; frame <= 12000; ++frame) {
    world.Step(1 / 60.f);
    if (frame % 613 == 0) {
      EXPECT_NEAR(mover.localPosition().x, expected(world.time().time), 2e-3) << "frame " << frame;
    }
  }
  EXPECT_EQ(cycles, static_cast<int>(std::floor(world.time().time / 2.3)));
  EXPECT_TRUE(punch.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsAndCrossesItsCallbacksBothWays) {
  Tween shuttle = tweens.Sequence();
  shuttle.Append(Linear(tweens.LocalMoveX(mover, 2, 1)))
      .AppendCallback([&] { marks.push_back("middle"); })
      .Append(Linear(tweens.LocalMoveZ(mover, 2, 1)))
      .SetLoops(2, LoopType::Yoyo);
  // One way takes 2 s. At 2.5 s the way back mirrors 1.5 s, hence the same position, and at 3.5 s
  // it mirrors 0.5 s. The callback at 1 s is crossed at 1 s going out and at 3 s coming back, so
  // it is recorded twice.
  Run(1.5f);
  EXPECT_EQ(mover.localPosition(), Vec3(2, 0, 1));
  Run(1);  // 0.5 s on the way back
  EXPECT_EQ(mover.localPosition(), Vec3(2, 0, 1));
  Run(1);
  EXPECT_EQ(mover.localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(marks, std::vector<std::string>({"middle", "middle"}));
  Run(0.5f);
  EXPECT_EQ(mover.localPosition(), Vec3(0));
  EXPECT_FALSE(shuttle.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndLoopingStepsPlayInPlace) {
  Tween inner = tweens.Sequence();
  inner.Append(Linear(tweens.LocalMoveY(mover, 1, 0.5f))).Append(Linear(tweens.LocalMoveY(mover, 0, 0.5f)));
  Tween outer = tweens.Sequence();
  outer.Append(Linear(tweens.LocalMoveX(mover, 1, 0.5f)).SetLoops(2, LoopType::Yoyo))  // 0 .. 1
      .Append(inner)                                                                    // 1 .. 2
      .AppendCallback([&] { marks.push_back("done"); });
  // Checks at 0.75, 1.25, 1.75 and 2 s. The first falls on the way back of the looping x step,
  // whose two loops take 1 s together; the next two fall on the way up and the way down of the
  // nested sequence.
  Run(0.75f);
  EXPECT_EQ(mover.localPosition(), Vec3(0.5f, 0, 0));
  Run(0.5f);
  EXPECT_EQ(mover.localPosition(), Vec3(0, 0.5f, 0));
  Run(0.5f);
  EXPECT_EQ(mover.localPosition(), Vec3(0, 0.5f, 0));
  Run(0.25f);
  EXPECT_EQ(mover.localPosition(), Vec3(0));
  EXPECT_EQ(marks, std::vector<std::string>({"done"}));
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, RestartRewindsToTheStartValuesAndRunsStartCallbacksEachLoop) {
  mover.SetLocalPosition({5, 0, 0});
  Tween loop = tweens.Sequence();
  // Placed at time 0 of the loop, so it sees x after the rewind. Reading 5 each time shows that
  // the start value is kept from the first loop and not read again from the 9 where the loop
  // ended.
  loop.AppendCallback([&] { marks.push_back("x=" + std::to_string(int(mover.localPosition().x))); })
      .Append(Linear(tweens.LocalMoveX(mover, 9, 1)))
      .SetLoops(3);
  Run(3);
  EXPECT_EQ(marks, std::vector<std::string>({"x=5", "x=5", "x=5"}));
  EXPECT_EQ(mover.localPosition().x, 9);
}

TEST_F(SequenceTest, CompletingASequenceRunsTheRestOfItsTimeline) {
  Tween sequence = tweens.Sequence();
  sequence.Append(Linear(tweens.LocalMoveX(mover, 1, 1)))
      .AppendCallback([&] { marks.push_back("first"); })
      .Append(Linear(tweens.LocalMoveY(mover, 1, 1)))
      .AppendCallback([&] { marks.push_back("second"); })
      .OnComplete([&] { marks.push_back("complete"); });
  Run(1.5f);
  EXPECT_EQ(mover.localPosition(), Vec3(1, 0.5f, 0));
  // Only what is left of the timeline runs: "first" is not repeated, "second" still fires, and the
  // completion callback comes last.
  sequence.Complete();
  EXPECT_EQ(mover.localPosition(), Vec3(1, 1, 0));
  EXPECT_EQ(marks, std::vector<std::string>({"first", "second", "complete"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceOwnsItsTweensAndIsFixedOncePlaying) {
  Tween sequence = tweens.Sequence();
  Tween step = Linear(tweens.LocalMoveX(mover, 1, 1));
  sequence.Append(step);
  EXPECT_FALSE(step.IsActive());  // reached through the sequence now
  // Must do nothing, since the handle no longer controls the step: x still reaches 0.5 after half
  // a second.
  step.Kill();
  std::vector<std::string> errors;
  // Collects warnings and errors, so each of the two refused calls below has to be reported once.
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) errors.emplace_back(line);
  });
  Run(0.25f);
  Tween late = tweens.LocalMoveY(mover, 1, 1);
  sequence.Append(late);  // refused: already playing; the tween stays on its own
  EXPECT_TRUE(late.IsActive());
  late.Kill();
  Tween plain = tweens.LocalMoveZ(mover, 1, 1);
  plain.AppendInterval(1);  // refused: not a sequence
  plain.Kill();
  // The sink refers to the local errors vector, so it is replaced before that vector goes out of
  // scope.
  log::SetSink({});
  EXPECT_EQ(errors.size(), 2u);
  Run(0.25f);
  EXPECT_EQ(mover.localPosition().x, 0.5f);
  // Killing the sequence stops the step it owns, so x stays at 0.5 through another second.
  sequence.Kill();
  Run(1);
  EXPECT_EQ(mover.localPosition().x, 0.5f);
  EXPECT_EQ(mover.localPosition().y, 0);
}

}  // namespace
}  // namespace qv
