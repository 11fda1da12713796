/*
 * Tests coroutines run by components, the clock behind them, seeded random numbers and tasks
 * posted from other threads. A Sequencer's routines leave marks when they resume, and the tests
 * step the world by hand and compare those marks. Since time advances by the seconds passed to
 * Step, the expected frames can be worked out exactly and no test has to sleep.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace qv {
namespace {

// Its coroutines use members through this after every wait, so they depend on the component still
// being there when they resume.
class Sequencer : public Component {
 public:
  std::vector<std::string> marks;
  bool gate = false;

  Routine Steps() {
    marks.push_back("begin@" + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    marks.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await WaitSeconds(0.1);
    marks.push_back("seconds@" + std::to_string(Time::FrameCount()));
    // Awaiting another routine suspends this one until the nested one has finished. The nested one
    // begins in the same frame.
    co_await Nested();
    co_await WaitUntil([this] { return gate; });
    marks.push_back("gate@" + std::to_string(Time::FrameCount()));
  }

  Routine Nested() {
    marks.push_back("nested");
    co_await NextFrame();
    marks.push_back("nested done@" + std::to_string(Time::FrameCount()));
  }

  // The parameter is taken by value, so it is stored in the coroutine frame instead of referring
  // to the caller's argument.
  Routine RealWait(double seconds) {
    co_await WaitRealSeconds(seconds);
    marks.push_back("real");
  }

  Routine GameWait(double seconds) {
    co_await WaitSeconds(seconds);
    marks.push_back("game");
  }

  Routine StopsItself() {
    co_await NextFrame();
    marks.push_back("before stop");
    // The object is switched off from inside its own running routine. The wait that follows is
    // then never resumed, so "after stop" must not appear.
    gameObject().SetActive(false);
    co_await NextFrame();
    marks.push_back("after stop");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Sequencer& Make() { return world.CreateObject("Sequencer").AddComponent<Sequencer>(); }
  void Run(int frames, float frameSeconds = 0.02f) {
    for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
  }
  World world;
};

TEST_F(RoutineTest, WaitsForFramesSecondsNestedRoutinesAndConditions) {
  Sequencer& s = Make();
  world.Step(0.02f);  // frame 1
  s.StartRoutine(s.Steps());
  Run(10);
  s.gate = true;
  Run(2);
  // StartRoutine runs to the first wait at once, hence begin@1. NextFrame resumes in frame 2, and
  // 0.1 s is five frames of 0.02 s, giving frame 7. The nested routine ends in frame 8. The gate
  // opens after frame 11, so the condition is first met in frame 12.
  EXPECT_EQ(s.marks, (std::vector<std::string>{"begin@1", "next@2", "seconds@7", "nested", "nested done@8",
                                               "gate@12"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  Sequencer& s = Make();
  s.StartRoutine(s.GameWait(0.5));
  s.StartRoutine(s.RealWait(0.5));
  Time::SetTimeScale(0);
  // 30 frames of 0.02 s are 0.6 s of real time, enough for the 0.5 s real wait, while game time
  // stands still. The second run gives the game wait its own 0.6 s.
  Run(30);
  EXPECT_EQ(s.marks, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  Run(30);
  EXPECT_EQ(s.marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObject) {
  Sequencer& s = Make();
  s.StartRoutine(s.StopsItself());
  Run(5);
  EXPECT_EQ(s.marks, (std::vector<std::string>{"before stop"}));
  // Activating the object again does not revive a routine that ended when it was switched off.
  s.gameObject().SetActive(true);
  Run(5);
  EXPECT_EQ(s.marks, (std::vector<std::string>{"before stop"}));

  s.StartRoutine(s.GameWait(1));
  world.Destroy(s.gameObject());
  Run(60);
  // By now s refers to a destroyed component, so the question goes to the world.
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineCancelsOnlyThatOne) {
  Sequencer& s = Make();
  RoutineId first = s.StartRoutine(s.GameWait(0.1));
  s.StartRoutine(s.RealWait(0.1));
  s.StopRoutine(first);
  // Both waits last 0.1 s and the run covers 0.2 s, so the cancelled one would have left its mark
  // by now.
  Run(10);
  EXPECT_EQ(s.marks, (std::vector<std::string>{"real"}));
}

TEST(TimeTest, FixedStepsFollowScaledTimeWithACatchUpCap) {
  World world;
  int fixedSteps = 0;
  struct Counter : Component {
    int* steps;
    explicit Counter(int* steps) : steps(steps) {}
    void FixedUpdate() override { ++*steps; }
  };
  world.CreateObject().AddComponent<Counter>(&fixedSteps);
  for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
  EXPECT_EQ(fixedSteps, 50);  // one second of 0.02 s steps
  fixedSteps = 0;
  world.Step(5.f);  // a long stall catches up at most a third of a second
  // A third of a second holds 16 whole steps of 0.02 s, with about 0.013 s left over. At half
  // speed the next second adds 0.5 s, and with that remainder still makes 25 steps.
  EXPECT_EQ(fixedSteps, 16);
  Time::SetTimeScale(0.5f);
  fixedSteps = 0;
  for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
  EXPECT_EQ(fixedSteps, 25);
  // Game time falls behind by the part of the stall that was cut off, 5 - 1/3 s, and by another
  // 0.5 s at half speed. The cap thus limits game time itself, not just the number of fixed steps.
  EXPECT_NEAR(world.time().realTime - world.time().time, 5.f - 1.f / 3.f + 0.5f, 1e-3);
}

TEST(RandomTest, SameSeedSameSequence) {
  // Mixes all three ways to draw, so the comparison also shows that ThreadGenerator follows the
  // seed given to InitState. The integers are small enough to be exact as floats.
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) values.push_back(Random::Value());
    values.push_back(static_cast<float>(Random::Range(0, 50)));
    values.push_back(static_cast<float>(Random::Below(Random::ThreadGenerator(), 1000)));
    return values;
  };
  Random::InitState(42);
  auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
  for (int i = 0; i < 1000; ++i) {
    int value = Random::Range(3, 7);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 7);
  }
  // The upper bound is exclusive, but an empty range still returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(PostTest, TasksFromOtherThreadsRunOnTheNextFrame) {
  World world;
  std::vector<int> ran;
  std::thread worker([&] { world.Post([&] { ran.push_back(1); }); });
  // Joining first means the task is already queued and the worker is gone, so the empty list shows
  // that Post did not run it on the calling thread. It also leaves ran without concurrent access.
  worker.join();
  EXPECT_TRUE(ran.empty());
  world.Step(0.02f);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  world.Step(0.02f);
  EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
}  // namespace qv
