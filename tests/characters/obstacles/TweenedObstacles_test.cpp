/*
 * Samples obstacles that repeat a timed motion and checks where they are at chosen moments:
 * rolling cylinders, a punching hand, a shuttle, a sledge and a swing. Each helper or test builds
 * the obstacle inside a construction scope, so its settings are in place before it wakes, and then
 * runs the world to the sample time. The parameter tables list moments within the first cycle and
 * in later ones, where an error in the cycle length would add up and show.
 */
#include <vector>

#include "ObstacleWorld.h"
#include "characters/obstacles/CylinderRollingSpawner.h"
#include "characters/obstacles/HandPunch.h"
#include "characters/obstacles/ObjectMove2Point.h"
#include "characters/obstacles/ObstacleRotateLoop.h"
#include "characters/obstacles/SleighMove.h"
#include "platform/engine/ObjectPool.h"

namespace quorvix {
namespace {

struct TimedCount {
  double time;
  size_t count;
};

// The parameter is there for the TEST_P timeline. The TEST_F tests share the helpers but must not
// call GetParam, as they run without a parameter.
class CylinderRollingSpawnerTest : public ObstacleWorld, public ::testing::WithParamInterface<TimedCount> {
 protected:
  CylinderRollingSpawner& AddSpawner(float timeDelay) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& spawner = Object("Cylinders");
    auto& rolling = spawner.AddComponent<CylinderRollingSpawner>();
    // The four points are the path: drop from y 8 to y 1, roll from z 2 to z 30, then fall away to
    // y -10.
    const qv::Vec3 points[] = {{0, 8, 0}, {0, 1, 2}, {0, 1, 30}, {0, -10, 34}};
    for (qv::Vec3 point : points) {
      qv::GameObject& marker = Object("Point", &spawner.transform());
      marker.transform().SetPosition(point);
      rolling.listPoint.emplace_back(&marker.transform());
    }
    cylinder = &Object("Cylinder");
    // The template stays inactive because it is just the source for pooled copies. Rolling counts
    // the copies currently out of the pool, not this object.
    cylinder->SetActive(false);
    rolling.cylinder = cylinder;
    rolling.containerTransform = &Object("Container").transform();
    rolling.timeDelay = timeDelay;
    return rolling;
  }

  size_t Rolling() { return qv::ObjectPool::Get().Spawned(*cylinder).size(); }

  qv::GameObject* cylinder = nullptr;
};

// Cylinders appear at 1, 3, 5, 7 s and so on, and each lasts 6 s. At 7.1 s the first has just gone
// and the fourth has arrived, so the count stays at 3. At 20.1 s the ones from 15, 17 and 19 s are
// out.
TEST_P(CylinderRollingSpawnerTest, OneCylinderASecondAfterStartThenEveryTwoEachLivingSix) {
  AddSpawner(0);
  RunUntil(GetParam().time);
  EXPECT_EQ(Rolling(), GetParam().count) << "at " << GetParam().time << " s";
}

INSTANTIATE_TEST_SUITE_P(Timeline, CylinderRollingSpawnerTest,
                         ::testing::Values(TimedCount{0.9, 0}, TimedCount{1.1, 1}, TimedCount{2.9, 1},
                                           TimedCount{3.1, 2}, TimedCount{5.1, 3}, TimedCount{6.9, 3},
                                           TimedCount{7.1, 3}, TimedCount{20.1, 3}));

TEST_F(CylinderRollingSpawnerTest, TheDelayComesBeforeTheFirstSecond) {
  AddSpawner(2);
  RunUntil(2.9);
  EXPECT_EQ(Rolling(), 0u);
  RunUntil(3.1);
  EXPECT_EQ(Rolling(), 1u);
}

TEST_F(CylinderRollingSpawnerTest, ACylinderDropsRollsAndLeavesUnderTheContainer) {
  CylinderRollingSpawner& spawner = AddSpawner(0);
  RunUntil(1.05);
  std::vector<qv::GameObject*> spawned = qv::ObjectPool::Get().Spawned(*cylinder);
  ASSERT_EQ(spawned.size(), 1u);
  qv::GameObject& first = *spawned.front();
  EXPECT_EQ(first.transform().parent(), spawner.containerTransform.Get());
  RunUntil(2.1);  // dropped, and just rolling
  EXPECT_NEAR(first.transform().position().y, 1, 1e-3f);
  EXPECT_GT(first.transform().position().z, 2);
  EXPECT_LT(first.transform().position().z, 3);
  RunUntil(4.05);  // halfway along the linear roll
  // The roll runs from z 2 to z 30, so its midpoint is (2 + 30) / 2 = 16.
  EXPECT_NEAR(first.transform().position().z, 16, 0.3f);
  RunUntil(7.1);
  // A finished cylinder is switched off, not destroyed, so the reference is still valid here.
  EXPECT_FALSE(first.activeSelf());
}

TEST_F(CylinderRollingSpawnerTest, WithoutItsFourPointsNothingRolls) {
  CylinderRollingSpawner& spawner = AddSpawner(0);
  // The point is taken away after wake-up but before the first frame, so the spawner must look at
  // the list when it starts rolling. With three points it must do nothing, not read past the end.
  spawner.listPoint.pop_back();
  RunUntil(4);
  EXPECT_EQ(Rolling(), 0u);
}

struct TimedX {
  double time;  // seconds after the hand starts
  float x;
};

class HandPunchTest : public ObstacleWorld, public ::testing::WithParamInterface<TimedX> {};

// The hand's placed position of (1, 2, 3) is not kept: the motion runs between x 0 and x 4, with y
// at 0. The sample time counts from the end of the start delay, so the delay is added when running
// the world.
TEST_P(HandPunchTest, PunchesOnceEveryTwoPointThreeSeconds) {
  constexpr float kDelay = 0.5f;
  qv::GameObject* hand = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& base = Object("HandBase");
    hand = &Object("Hand", &base.transform());
    hand->transform().SetLocalPosition(qv::Vec3(1, 2, 3));
    auto& punch = base.AddComponent<HandPunch>();
    punch.handTransform = &hand->transform();
    punch.timeDelay = kDelay;
  }
  RunUntil(kDelay + GetParam().time);
  EXPECT_NEAR(hand->transform().localPosition().x, GetParam().x, 0.05f) << "at " << GetParam().time << " s";
  EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 0);
}

// Out by 0.4, held until 0.9, back by 1.3, resting until 2.3.
INSTANTIATE_TEST_SUITE_P(Cycle, HandPunchTest,
                         ::testing::Values(TimedX{0.5, 4}, TimedX{0.65, 4}, TimedX{1.6, 0}, TimedX{2.2, 0},
                                           TimedX{2.3 + 0.65, 4}, TimedX{2.3 + 1.6, 0}, TimedX{4.6 + 0.65, 4},
                                           TimedX{23 + 0.65, 4}));

class ShuttleTest : public ObstacleWorld, public ::testing::WithParamInterface<TimedX> {
 protected:
  // A template because ObjectMove2Point and SleighMove take the same start and end fields. The
  // object is first placed at (5, 5, 5), away from both ends, so a shuttle that ignored startPos
  // would be noticed.
  template <typename Shuttle>
  Shuttle& AddShuttle() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& moving = Object("Shuttle");
    moving.transform().SetLocalPosition(qv::Vec3(5, 5, 5));
    auto& shuttle = moving.AddComponent<Shuttle>();
    shuttle.startPos = qv::Vec3(0, 1, 0);
    shuttle.endPos = qv::Vec3(10, 1, 0);
    return shuttle;
  }
};

TEST_P(ShuttleTest, FiveSecondCycleWithTheDefaults) {
  ObjectMove2Point& shuttle = AddShuttle<ObjectMove2Point>();
  RunUntil(GetParam().time);
  EXPECT_NEAR(shuttle.transform().localPosition().x, GetParam().x, 0.05f) << "at " << GetParam().time << " s";
}

// Waits 0.5 at the start, moves out by 3.0, waits until 3.5, back by 5.0.
INSTANTIATE_TEST_SUITE_P(Cycle, ShuttleTest,
                         ::testing::Values(TimedX{0.3, 0}, TimedX{3.2, 10}, TimedX{3.45, 10}, TimedX{5.3, 0},
                                           TimedX{8.2, 10}, TimedX{10.3, 0}, TimedX{53.2, 10}));

TEST_F(ShuttleTest, IsPutAtItsStartAtOnce) {
  ObjectMove2Point& shuttle = AddShuttle<ObjectMove2Point>();
  // A single frame is well inside the first 0.5 s wait, so the position must be set before that
  // wait and not when the motion begins.
  world.Step(kFrame);
  EXPECT_EQ(shuttle.transform().localPosition(), qv::Vec3(0, 1, 0));
}

// Without the delay the shuttle would have arrived by 3.2 s. With 2 s added, the same point of the
// cycle comes at 5.2 s.
TEST_F(ShuttleTest, TheStartDelayComesFirst) {
  ObjectMove2Point& shuttle = AddShuttle<ObjectMove2Point>();
  shuttle.durationDelayStartMove = 2;
  RunUntil(3.2);
  EXPECT_LT(shuttle.transform().localPosition().x, 10);
  RunUntil(5.2);
  EXPECT_NEAR(shuttle.transform().localPosition().x, 10, 0.05f);
}

// Counts how often its object is switched on, which makes a restart by the sledge visible from
// outside.
class EnableCounter : public qv::Component {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

TEST_F(ShuttleTest, TheSledgeRestartsItsChildrenEveryCycle) {
  SleighMove& sledge = AddShuttle<SleighMove>();
  EnableCounter& rider = Object("Rider", &sledge.transform()).AddComponent<EnableCounter>();
  EnableCounter& lamp = Object("Lamp", &sledge.transform()).AddComponent<EnableCounter>();
  RunUntil(0.3);
  // One enable comes from adding the component and one from the sledge starting its first cycle.
  // Each further 5 s cycle adds one more, giving 3 at 5.3 s and 4 at 10.3 s. The lamp matches, so
  // the restart is not limited to the first child.
  EXPECT_EQ(rider.enables, 2);
  RunUntil(5.3);
  EXPECT_EQ(rider.enables, 3);
  RunUntil(10.3);
  EXPECT_EQ(rider.enables, 4);
  EXPECT_EQ(lamp.enables, 4);
  EXPECT_NEAR(sledge.transform().localPosition().x, 0, 0.05f);
}

struct SwingCase {
  qv::Ease ease;
  double time;  // seconds after the swing starts
  float yaw;
};

class ObstacleRotateLoopTest : public ObstacleWorld, public ::testing::WithParamInterface<SwingCase> {};

// With the ease unset, progress follows animationCurve; with Linear the curve is ignored. One
// second into a 2 s swing the curve is already at 1, giving 100 degrees, while Linear is at half:
// 10 + 90 * 0.5 = 55.
TEST_P(ObstacleRotateLoopTest, SwingsBackAndForth) {
  constexpr float kDelay = 1;
  ObstacleRotateLoop* swing = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    swing = &Object("Swing").AddComponent<ObstacleRotateLoop>();
    swing->timeStartDelay = kDelay;
    swing->startAngle = qv::Vec3(0, 10, 0);
    swing->endAngle = qv::Vec3(0, 100, 0);
    swing->timeRotate = 2;
    swing->ease = GetParam().ease;
    // Reaches the end angle halfway and holds it.
    swing->animationCurve.keys = {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}};
  }
  RunUntil(kDelay + GetParam().time);
  EXPECT_NEAR(swing->transform().localEulerAngles().y, GetParam().yaw, 1.f) << "at " << GetParam().time << " s";
}

// A swing out and back takes 4 s, so the yaw is 10 again at 4 s, and the linear sample at 6 s is
// back at the far end.
INSTANTIATE_TEST_SUITE_P(Eases, ObstacleRotateLoopTest,
                         ::testing::Values(SwingCase{qv::Ease::Unset, 1, 100}, SwingCase{qv::Ease::Unset, 2, 100},
                                           SwingCase{qv::Ease::Unset, 4, 10}, SwingCase{qv::Ease::Linear, 1, 55},
                                           SwingCase{qv::Ease::Linear, 2, 100}, SwingCase{qv::Ease::Linear, 3, 55},
                                           SwingCase{qv::Ease::Linear, 4, 10}, SwingCase{qv::Ease::Linear, 6, 100}));

}  // namespace
}  // namespace quorvix
