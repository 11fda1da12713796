/*
 * Exercises single tweens through the service a World provides: timing, easing, loops, delays,
 * callbacks, handle control and the kinds of value they animate. Each test creates tweens on the
 * fixture's world, steps it in fixed frames and checks values computed by hand. Tweens advance
 * only when the world steps, apart from calls that act at once, such as Complete, Kill and From.
 * Two drift tests instead run long stretches of 1/60 s frames and compare with the world's clock.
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

constexpr float kFrame = 0.125f;  // exact in binary, so times add up exactly

class TweenServiceTest : public ::testing::Test {
 protected:
  void Run(float seconds, float frame = kFrame) {
    // The quotient is rounded, since a frame such as 1/60 has no exact binary form and truncating
    // could lose a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) world.Step(frame);
  }

  // First on purpose: the service and mover below are taken from this world as the members are
  // initialised in order.
  World world;
  TweenService& tweens = TweenService::Get();
  Transform& mover = world.CreateObject("mover").transform();
};

// The fixture fetched its reference during construction; later lookups by either route must give
// the same object.
TEST_F(TweenServiceTest, GetReturnsTheWorldsOneService) {
  EXPECT_EQ(&TweenService::Get(), &tweens);
  EXPECT_EQ(world.GetSystem<TweenService>(), &tweens);
}

TEST_F(TweenServiceTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
  // None of these has an exact binary form, so interpolation could miss them by a rounding step.
  // The exact comparison below demands the end value itself.
  const Vec3 end{3.3f, -1.7f, 0.1f};
  int completions = 0, kills = 0;
  Tween move = tweens.Move(mover, end, 0.5f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  // 29 frames are about 0.483 s, just short of the end. The next 60 run well past it, so a second
  // completion or kill callback would show up.
  for (int i = 0; i < 29; ++i) world.Step(1 / 60.f);
  EXPECT_TRUE(move.IsActive());
  EXPECT_NE(mover.position(), end);
  for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);
  EXPECT_EQ(mover.position(), end);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenServiceTest, DefaultEaseIsOutQuadAndEasesShapeTheWay) {
  tweens.LocalMoveX(mover, 4, 1);
  Transform& linear = world.CreateObject("linear").transform();
  tweens.LocalMoveX(linear, 4, 1).SetEase(Ease::Linear);
  Run(0.25f);
  // OutQuad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375, against 0.25 for the linear
  // tween.
  EXPECT_FLOAT_EQ(mover.localPosition().x, 4 * 0.4375f);
  EXPECT_FLOAT_EQ(linear.localPosition().x, 1);
  Run(0.25f);
  EXPECT_FLOAT_EQ(mover.localPosition().x, 3);
  EXPECT_FLOAT_EQ(linear.localPosition().x, 2);

  // Applies to the tween created after it: InQuad at half time gives 0.25, so 4 * 0.25 = 1.
  tweens.defaultEase = Ease::InQuad;
  Transform& other = world.CreateObject("other").transform();
  tweens.LocalMoveY(other, 4, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(other.localPosition().y, 1);
}

TEST_F(TweenServiceTest, PerAxisMovesLeaveTheOtherAxesAlone) {
  mover.SetLocalPosition({1, 2, 3});
  // Two tweens share one transform, so each may write only its own axis. After 0.25 s x is 1 + 4 *
  // 0.25 = 2 and z is 3 - 4 * 0.5 = 1; writing back a whole saved vector would undo the other
  // tween's work.
  tweens.LocalMoveX(mover, 5, 1).SetEase(Ease::Linear);
  tweens.LocalMoveZ(mover, -1, 0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(mover.localPosition(), Vec3(2, 2, 1));
  Run(1);
  EXPECT_EQ(mover.localPosition(), Vec3(5, 2, -1));
}

// Creates its tween in the middle of a frame, from Update, and samples the position in each
// LateUpdate from that frame on.
class Starter : public Component {
 public:
  Transform* moved = nullptr;
  uint64_t createdAt = 0;
  std::vector<float> seen;

 protected:
  void Update() override {
    if (Time::FrameCount() == 3) {
      TweenService::Get().LocalMoveX(*moved, 1, 0.5f).SetEase(Ease::Linear);
      createdAt = Time::FrameCount();
    }
  }
  void LateUpdate() override {
    // createdAt doubles as a flag: 0 means no tween yet, which works because creation happens in
    // frame 3.
    if (createdAt) seen.push_back(moved->localPosition().x);
  }
};

TEST_F(TweenServiceTest, ATweenCreatedDuringAFrameAdvancesFromTheNextOne) {
  Starter& starter = world.CreateObject("starter").AddComponent<Starter>();
  starter.moved = &mover;
  // Eight frames, so there are samples from frame 3 to frame 8. One frame is a quarter of the 0.5
  // s tween, hence steps of 0.25.
  Run(1);
  ASSERT_GE(starter.seen.size(), 5u);
  EXPECT_EQ(starter.seen[0], 0);  // frame 3 itself
  EXPECT_EQ(starter.seen[1], 0.25f);
  EXPECT_EQ(starter.seen[2], 0.5f);
  EXPECT_EQ(starter.seen[3], 0.75f);
  EXPECT_EQ(starter.seen[4], 1);
}

TEST_F(TweenServiceTest, DelayWaitsAndTheStartValueIsReadWhenPlaybackBegins) {
  int starts = 0;
  tweens.LocalMoveX(mover, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Run(0.25f);
  EXPECT_EQ(mover.localPosition().x, 0);
  mover.SetLocalPosition({6, 0, 0});  // moved by something else during the delay
  Run(0.25f);
  // The delay ends exactly on this frame: OnStart has run and the position is still the new start.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(mover.localPosition().x, 6);
  Run(0.5f);
  // Halfway from 6 to 10. A start value read at creation would give 5 here.
  EXPECT_FLOAT_EQ(mover.localPosition().x, 8);
  Run(1);
  EXPECT_EQ(mover.localPosition().x, 10);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenServiceTest, YoyoLoopsGoBackAndForth) {
  int steps = 0, completions = 0;
  Tween yoyo = tweens.LocalMoveX(mover, 1, 1)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completions; });
  // At 1.25 s the tween is 0.25 s into the way back, so x is 0.75; at 2.25 s it is 0.25 s into the
  // third play, going forwards again.
  const std::vector<std::pair<float, float>> timeline = {
      {0.5f, 0.5f}, {1.0f, 1.0f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.25f, 0.25f}, {2.875f, 0.875f}};
  float now = 0;
  for (auto [time, x] : timeline) {
    Run(time - now);
    now = time;
    EXPECT_FLOAT_EQ(mover.localPosition().x, x) << "at " << time;
  }
  // The third play is still under way at 2.875 s; one more frame brings it to 3 s and ends the
  // tween.
  EXPECT_EQ(steps, 2);
  Run(0.125f);
  EXPECT_EQ(mover.localPosition().x, 1);  // three plays end at the end
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(yoyo.IsActive());

  Transform& even = world.CreateObject("even").transform();
  // OutBack overshoots its end on the way, yet the final value must still be exactly 0.
  tweens.LocalMoveY(even, 1, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
  Run(1.5f);
  EXPECT_EQ(even.localPosition().y, 0);  // two plays end back at the start
}

TEST_F(TweenServiceTest, YoyoMirrorsTheEaseOnTheWayBack) {
  tweens.LocalMoveX(mover, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Run(0.25f);
  EXPECT_FLOAT_EQ(mover.localPosition().x, 0.0625f);
  // Playing the ease afresh from 1 towards 0 would give 1 - 0.75 * 0.75 = 0.4375 here, so this
  // tells mirrored time from a restarted ease.
  Run(1.5f);  // 0.75 s into the way back: where the way out was at 0.25 s
  EXPECT_FLOAT_EQ(mover.localPosition().x, 0.0625f);
}

TEST_F(TweenServiceTest, EndlessRestartLoopsDoNotDriftOverManyCycles) {
  int steps = 0;
  // 1/60 s frames do not divide a cycle evenly in floating point. The time left over at a loop's
  // end has to carry into the next one, or the error grows over the 222 or so cycles.
  tweens.LocalMoveX(mover, 3, 1.5f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Transform& swing = world.CreateObject("swing").transform();
  tweens.LocalMoveX(swing, 2, 0.7f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  for (int frame = 1; frame <= 20000; ++frame) {
    world.Step(1 / 60.f);
    if (frame % 997 != 0) continue;
    double now = world.time().time;
    double phase = std::fmod(now, 1.5) / 1.5;
    EXPECT_NEAR(mover.localPosition().x, 3 * phase, 1e-4) << "frame " << frame;
    // A full swing is 1.4 s, so this phase runs from 0 to 2, with values above 1 on the way back.
    double swingPhase = std::fmod(now, 1.4) / 0.7;
    double swingX = 2 * (swingPhase <= 1 ? swingPhase : 2 - swingPhase);
    EXPECT_NEAR(swing.localPosition().x, swingX, 1e-4) << "frame " << frame;
  }
  // No loop end may be skipped or counted twice.
  EXPECT_EQ(steps, static_cast<int>(std::floor(world.time().time / 1.5)));
}

TEST_F(TweenServiceTest, ACustomCurveShapesAnUnsetEase) {
  Tween curved = tweens.LocalMoveY(mover, 8, 1).SetCurve(AnimationCurve::EaseInOut(0, 0, 1, 1));
  Run(0.25f);
  // This curve is 3t^2 - 2t^3, and at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(mover.localPosition().y, 8 * 0.15625f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(mover.localPosition().y, 4);

  // A curve that does not reach 1 still ends the tween exactly on its end value.
  Transform& halfway = world.CreateObject("short").transform();
  tweens.LocalMoveY(halfway, 8, 1).SetCurve(AnimationCurve::Linear(0, 0, 1, 0.5f));
  Run(0.5f);
  // The curve gives 0.25 at half time, so y is 8 * 0.25 = 2; the last frame then ignores the
  // curve's 0.5 and writes 8.
  EXPECT_FLOAT_EQ(halfway.localPosition().y, 2);
  Run(0.5f);
  EXPECT_EQ(halfway.localPosition().y, 8);

  // An ease set afterwards wins over the curve.
  Transform& eased = world.CreateObject("eased").transform();
  tweens.LocalMoveY(eased, 8, 1).SetCurve(AnimationCurve::Linear(0, 0, 1, 0.5f)).SetEase(Ease::Linear);
  Run(0.5f);
  // Following the curve would give 2.
  EXPECT_FLOAT_EQ(eased.localPosition().y, 4);
}

TEST_F(TweenServiceTest, RealTimeTweensRunWhileTimeScaleZeroHoldsGameTimeOnes) {
  Transform& realTime = world.CreateObject("real").transform();
  tweens.LocalMoveX(mover, 1, 1).SetEase(Ease::Linear);
  tweens.LocalMoveX(realTime, 1, 1).SetEase(Ease::Linear).SetRealTime();
  int fired = 0;
  // Delayed calls are tweens too, so they can be switched to real time and fire while the game
  // clock stands still.
  tweens.DelayedCall(0.5f, [&] { ++fired; }).SetRealTime();
  Run(0.25f);
  world.time().timeScale = 0;
  Run(0.5f);
  EXPECT_EQ(mover.localPosition().x, 0.25f);
  EXPECT_EQ(realTime.localPosition().x, 0.75f);
  EXPECT_EQ(fired, 1);
  world.time().timeScale = 1;
  // The game-time tween goes on from 0.25 and does not catch up on the half second it was held.
  Run(0.25f);
  EXPECT_EQ(mover.localPosition().x, 0.5f);
  EXPECT_EQ(realTime.localPosition().x, 1);
}

TEST_F(TweenServiceTest, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
  struct Log {
    int completes = 0, kills = 0;
  };
  Log killed, killedCompleting, completed;
  // The callbacks keep references to the logs, so each log must outlive its tween's last callback.
  auto track = [](Tween tween, Log& log) {
    return tween.OnComplete([&log] { ++log.completes; }).OnKill([&log] { ++log.kills; });
  };
  Transform& second = world.CreateObject("second").transform();
  Transform& third = world.CreateObject("third").transform();
  Tween a = track(tweens.LocalMoveX(mover, 1, 1).SetEase(Ease::Linear), killed);
  Tween b = track(tweens.LocalMoveX(second, 1, 1).SetEase(Ease::Linear), killedCompleting);
  Tween c = track(tweens.LocalMoveX(third, 1, 1).SetEase(Ease::Linear), completed);
  Run(0.25f);
  // A plain Kill leaves x at 0.25 and runs only OnKill. Kill(true) and Complete both move to the
  // end and run OnComplete and OnKill once each.
  a.Kill();
  b.Kill(true);
  c.Complete();
  EXPECT_EQ(mover.localPosition().x, 0.25f);
  EXPECT_EQ(second.localPosition().x, 1);
  EXPECT_EQ(third.localPosition().x, 1);
  EXPECT_EQ(killed.completes, 0);
  EXPECT_EQ(killed.kills, 1);
  EXPECT_EQ(killedCompleting.completes, 1);
  EXPECT_EQ(killedCompleting.kills, 1);
  EXPECT_EQ(completed.completes, 1);
  EXPECT_EQ(completed.kills, 1);
  for (Tween t : {a, b, c}) EXPECT_FALSE(t.IsActive());
  Run(1);
  EXPECT_EQ(mover.localPosition().x, 0.25f);

  // Ended handles, empty handles: every call is harmless.
  a.Kill();
  a.Complete();
  a.Pause();
  // The callback fails the test if it ever runs, which shows that an ended tween cannot be changed
  // or revived through its handle.
  a.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); });
  Tween empty;
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.IsPlaying());
  // The second Kill did not run OnKill again.
  EXPECT_EQ(killed.kills, 1);
}

TEST_F(TweenServiceTest, CompleteBeforeTheFirstFrameAndOnEndlessLoops) {
  mover.SetLocalPosition({2, 0, 0});
  Tween delayed = tweens.LocalMoveX(mover, 5, 1).SetDelay(3);
  // Called before a single frame and within the delay: the start is skipped and the end value is
  // written at once.
  delayed.Complete();
  EXPECT_EQ(mover.localPosition().x, 5);

  Transform& looping = world.CreateObject("looping").transform();
  // Endless loops have no last play to jump to, so Complete can only finish the current one.
  Tween yoyo = tweens.LocalMoveX(looping, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Run(1.5f);  // on the way back
  EXPECT_EQ(looping.localPosition().x, 0.5f);
  yoyo.Complete();  // the loop under way ends: back at the start
  EXPECT_EQ(looping.localPosition().x, 0);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenServiceTest, PauseHoldsATweenUntilPlay) {
  Tween move = tweens.LocalMoveX(mover, 1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  move.Pause();
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(move.IsPlaying());
  Run(0.5f);
  EXPECT_EQ(mover.localPosition().x, 0.25f);
  move.Play();
  EXPECT_TRUE(move.IsPlaying());
  Run(0.25f);
  // The half second spent paused is not made up, or the tween would have ended here.
  EXPECT_EQ(mover.localPosition().x, 0.5f);
}

TEST_F(TweenServiceTest, CallbacksMayKillOrCompleteTheirOwnTween) {
  int completes = 0;
  // Declared before the tween is built so that the callback can capture it by reference and find
  // the finished handle later.
  Tween selfKilling;
  selfKilling = tweens.LocalMoveX(mover, 1, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
    selfKilling.Kill();
  }).OnComplete([&] { ++completes; });
  Run(3);
  EXPECT_FALSE(selfKilling.IsActive());
  // Killing from the first loop's end leaves two loops unplayed, so this is no completion.
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(mover.localPosition().x, 0);  // killed as the second loop began

  Transform& other = world.CreateObject("other").transform();
  Tween selfCompleting;
  // Completes from inside the first frame's update: the end value is written and OnComplete runs
  // once, although only an eighth of the time has passed.
  selfCompleting = tweens.LocalMoveX(other, 1, 1).SetEase(Ease::Linear).OnUpdate([&] { selfCompleting.Complete(); })
                       .OnComplete([&] { ++completes; });
  Run(0.125f);
  EXPECT_EQ(other.localPosition().x, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(selfCompleting.IsActive());
}

TEST_F(TweenServiceTest, ZeroDurationCompletesOnTheFirstFrame) {
  int completes = 0;
  // A loop of no length uses up no time, so repeating it endlessly within a frame would never
  // finish. The tween must complete once instead.
  tweens.LocalMoveX(mover, 7, 0).SetLoops(-1).OnComplete([&] { ++completes; });
  world.Step(kFrame);
  EXPECT_EQ(mover.localPosition().x, 7);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenServiceTest, CountersColoursFadesAndRotations) {
  int gold = 10;
  std::string label;
  // OnUpdate runs after the setter, so the label shows the new count: 10 + 100 * 0.25 = 35 gives
  // "+35".
  tweens.To([&] { return gold; }, [&](int v) { gold = v; }, 110, 1).SetEase(Ease::Linear).OnUpdate([&] {
    label = "+" + std::to_string(gold);
  });
  Color tint = colors::red;
  tweens.ColorTo([&] { return tint; }, [&](Color c) { tint = c; }, colors::blue, 1).SetEase(Ease::Linear);
  Color faded{0.2f, 0.4f, 0.6f, 1};
  tweens.Fade([&] { return faded; }, [&](Color c) { faded = c; }, 0, 1).SetEase(Ease::Linear);
  Vec2 anchored{0, 0};
  tweens.To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(-800, 40), 1).SetEase(Ease::Linear);
  Transform& turned = world.CreateObject("turned").transform();
  tweens.LocalRotate(turned, {0, 90, 0}, 1).SetEase(Ease::Linear);
  Transform& wheel = world.CreateObject("wheel").transform();
  // The angle is 810 degrees, two turns and a quarter. Beyond360 keeps the full turns, where a
  // turn to the final orientation alone would be at 22.5 degrees after a quarter of the time.
  tweens.LocalRotate(wheel, {0, 0, 720 + 90}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);

  Run(0.25f);
  EXPECT_EQ(gold, 35);
  EXPECT_EQ(label, "+35");
  EXPECT_FLOAT_EQ(tint.r, 0.75f);
  EXPECT_FLOAT_EQ(tint.b, 0.25f);
  EXPECT_FLOAT_EQ(faded.a, 0.75f);
  // Putting alpha back to 1 must give the original colour, so Fade changed no other channel.
  EXPECT_EQ(faded.WithAlpha(1), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(anchored, Vec2(-200, 10));
  EXPECT_NEAR(Angle(turned.localRotation(), kIdentity), 22.5f, 1e-3f);
  EXPECT_NEAR(wheel.localEulerAngles().z, 202.5f, 1e-3f);  // a quarter of 810 degrees

  Run(0.75f);
  EXPECT_EQ(gold, 110);
  EXPECT_EQ(tint, colors::blue);
  EXPECT_EQ(faded.a, 0);
  EXPECT_EQ(anchored, Vec2(-800, 40));
  EXPECT_EQ(turned.localRotation(), glm::normalize(Euler(0, 90, 0)));
  // 810 less two full turns.
  EXPECT_NEAR(wheel.localEulerAngles().z, 90, 1e-3f);
}

TEST_F(TweenServiceTest, ScalesUniformAndPerAxis) {
  tweens.Scale(mover, 3, 1).SetEase(Ease::Linear);
  Transform& flat = world.CreateObject("flat").transform();
  tweens.Scale(flat, Vec3(2, 1, 0), 1).SetEase(Ease::Linear);
  Run(0.5f);
  // A single number applies to all three axes: halfway from 1 to 3 is 2.
  EXPECT_EQ(mover.localScale(), Vec3(2));
  EXPECT_EQ(flat.localScale(), Vec3(1.5f, 1, 0.5f));
}

TEST_F(TweenServiceTest, FromSetsTheStartAtOnce) {
  Color color = colors::white;
  // Outside the tween's range on purpose: seeing 1 before any frame has run proves that From wrote
  // the value itself.
  float alpha = -1;
  tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1).SetEase(Ease::Linear).From(1.f).OnUpdate([&] {
    color = color.WithAlpha(alpha);
  });
  EXPECT_EQ(alpha, 1);
  Run(0.25f);
  EXPECT_EQ(color.a, 0.75f);

  std::vector<std::string> errors;
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // A vector does not fit a tween of one axis. The call must log one error and leave the position
  // alone.
  tweens.LocalMoveX(mover, 1, 1).From(Vec3(1));
  // Replaced before the errors vector that the sink refers to goes out of scope.
  log::SetSink({});
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(mover.localPosition().x, 0);
}

TEST_F(TweenServiceTest, DelayedCallRunsOnceAfterItsDelayUnlessKilled) {
  int fired = 0, cancelled = 0;
  tweens.DelayedCall(0.5f, [&] { ++fired; });
  Tween cancel = tweens.DelayedCall(0.5f, [&] { ++cancelled; });
  Run(0.375f);
  EXPECT_EQ(fired, 0);
  // One frame before the call is due, so a late cancellation still prevents it.
  cancel.Kill();
  Run(0.125f);
  EXPECT_EQ(fired, 1);
  Run(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenServiceTest, ATweenStartedFromACompletionFollowsWithoutAGap) {
  // The follower is created in the frame where the first move ends. It starts from 1 and advances
  // from the next frame, so a quarter second later it is at 0.5 with no frame lost between the
  // two.
  tweens.LocalMoveX(mover, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    tweens.LocalMoveX(mover, 0, 0.5f).SetEase(Ease::Linear);
  });
  Run(0.5f);
  EXPECT_EQ(mover.localPosition().x, 1);
  Run(0.25f);
  EXPECT_EQ(mover.localPosition().x, 0.5f);
  Run(0.25f);
  EXPECT_EQ(mover.localPosition().x, 0);
}

}  // namespace
}  // namespace qv
