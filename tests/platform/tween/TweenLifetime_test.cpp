/*
 * Covers how tweens end other than by playing out: their target is freed, they are killed by
 * target or all together, or the whole world goes away. A tween that loses its target ends without
 * running callbacks or touching the freed object, and takes the sequence holding it along. Handles
 * outlive all of this and report inactive. A routine waiting on a tween resumes after a kill just
 * as after a completion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"

namespace qv {
namespace {

constexpr float kFrame = 0.125f;

class TweenLifetimeTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Step(kFrame);
  }

  // Declared first because the objects and tweens in the tests belong to it.
  World world;
  TweenService& tweens = TweenService::Get();
};

class Gauge : public Component {
 public:
  float value = 0;
};

TEST_F(TweenLifetimeTest, ATweenDiesSilentlyWithItsFreedTarget) {
  GameObject& object = world.CreateObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  int writes = 0, callbacks = 0;
  Gauge* raw = &gauge;
  // The getter and setter hold a bare pointer that dangles once the gauge is freed. SetTarget ties
  // the tween to the gauge's life, which the lambdas alone cannot do.
  Tween counter = tweens.To([raw] { return raw->value; }, [raw, &writes](float v) { raw->value = v, ++writes; }, 10, 1)
                      .SetTarget(gauge)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
  Tween move = tweens.Move(object.transform(), Vec3(5), 1).OnKill([&] { ++callbacks; });
  Tween paused = tweens.Scale(object.transform(), 2, 1).OnKill([&] { ++callbacks; });
  // A paused tween does not advance, yet it must also be gone once its target is freed.
  paused.Pause();
  Run(0.25f);
  EXPECT_EQ(writes, 2);
  world.Destroy(object);
  world.Step(kFrame);  // destroyed at the end of this frame
  // Taken after the object is freed, so writes made during its last frame are allowed and later
  // ones are not.
  int writesBeforeFree = writes, callbacksBeforeFree = callbacks;
  Run(1);
  EXPECT_EQ(writes, writesBeforeFree);
  EXPECT_EQ(callbacks, callbacksBeforeFree);
  EXPECT_FALSE(counter.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, ASequenceDiesWithTheTargetOfOneOfItsTweens) {
  GameObject& doomed = world.CreateObject("doomed");
  Transform& survivor = world.CreateObject("survivor").transform();
  int callbacks = 0;
  Tween sequence = tweens.Sequence();
  sequence.Append(tweens.LocalMoveX(doomed.transform(), 1, 1))
      .Append(tweens.LocalMoveX(survivor, 1, 1))
      .AppendCallback([&] { ++callbacks; })
      .OnKill([&] { ++callbacks; });
  // Stops halfway through the step on the doomed object. The survivor's step has not begun, so it
  // must stay at 0 although its own target is still alive.
  Run(0.5f);
  world.Destroy(doomed);
  Run(3);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(survivor.localPosition().x, 0);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenLifetimeTest, DeactivationDoesNotStopTweens) {
  GameObject& object = world.CreateObject("hidden");
  tweens.LocalMoveY(object.transform(), -100, 1);
  // An inactive object still exists, so its tween goes on to the end value; only freeing the
  // target ends it.
  object.SetActive(false);
  Run(1);
  EXPECT_EQ(object.transform().localPosition().y, -100);
}

TEST_F(TweenLifetimeTest, KillByTargetEndsItsTweensAndTheSequencesHoldingThem) {
  Transform& panel = world.CreateObject("panel").transform();
  Transform& other = world.CreateObject("other").transform();
  int completes = 0;
  tweens.LocalMoveX(panel, 800, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  tweens.Scale(panel, 2, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Tween holding = tweens.Sequence();
  holding.Append(tweens.LocalMoveY(panel, 1, 1)).Append(tweens.LocalMoveY(other, 1, 1));
  Tween unrelated = tweens.LocalMoveX(other, 1, 1);
  Run(0.5f);
  // Counts the two direct tweens and the sequence once. With true they jump to their ends and run
  // OnComplete; completes is 2 because the sequence has no such callback.
  EXPECT_EQ(tweens.Kill(panel, true), 3);
  EXPECT_EQ(panel.localPosition().x, 800);
  EXPECT_EQ(panel.localScale(), Vec3(2));
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(holding.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  EXPECT_EQ(tweens.Kill(panel), 0);
  // Only the x move on the other object is left.
  EXPECT_EQ(tweens.KillAll(), 1);
  EXPECT_FALSE(unrelated.IsActive());
}

class Waiter : public Component {
 public:
  Tween awaited;
  std::vector<uint64_t> resumedAt;

  Routine AwaitTween() {
    // The handle is read when the routine gets here, so awaited has to be set before the routine
    // is started.
    co_await awaited.WaitForCompletion();
    resumedAt.push_back(Time::FrameCount());
  }
};

TEST_F(TweenLifetimeTest, ARoutineAwaitsCompletionOrKill) {
  Transform& moved = world.CreateObject("moved").transform();
  Waiter& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
  waiter.awaited = tweens.LocalMoveX(moved, 1, 0.5f);
  waiter.StartRoutine(waiter.AwaitTween());
  Run(0.5f);  // completes in frame 4's tween phase
  EXPECT_TRUE(waiter.resumedAt.empty());
  world.Step(kFrame);  // routines run before tweens in a frame
  EXPECT_EQ(waiter.resumedAt, std::vector<uint64_t>({5}));

  waiter.awaited = tweens.LocalMoveX(moved, 0, 10);
  waiter.StartRoutine(waiter.AwaitTween());
  world.Step(kFrame);
  // Killed between frames 6 and 7, so the routine resumes in frame 7, well before the tween's ten
  // seconds are up.
  waiter.awaited.Kill();
  world.Step(kFrame);
  EXPECT_EQ(waiter.resumedAt, std::vector<uint64_t>({5, 7}));

  Tween ended = waiter.awaited;
  waiter.StartRoutine(waiter.AwaitTween());  // already over: no wait at all
  // No frame is stepped here: StartRoutine runs the body at once up to its first real wait, and an
  // ended tween gives none.
  EXPECT_EQ(waiter.resumedAt.size(), 3u);
  EXPECT_FALSE(ended.IsActive());
}

TEST(TweenHandle, StaysSafeAfterItsWorldIsGone) {
  // Declared outside the inner scope so that the handle outlives both the world and the transform.
  Tween survivor;
  {
    World world;
    Transform& moved = world.CreateObject("moved").transform();
    survivor = TweenService::Get().LocalMoveX(moved, 1, 1).SetLoops(-1);
    world.Step(0.1f);
    EXPECT_TRUE(survivor.IsActive());
  }
  EXPECT_FALSE(survivor.IsActive());
  // The ended handle must be recognised first: finishing the move now would write to a transform
  // that went with its world.
  survivor.SetEase(Ease::InBack).Kill(true);
  survivor.Complete();
}

}  // namespace
}  // namespace qv
