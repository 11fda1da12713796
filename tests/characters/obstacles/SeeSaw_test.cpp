/*
 * Checks how a seesaw plank rolls under the characters standing on it, in steps of 0.02 s that the
 * tests drive themselves. The shared fixture builds one plank, puts characters on it through its
 * enter callback and passes a rotation through UpdateMovement step after step, so the tests judge
 * the returned angle rather than a simulated scene. Two tables cover loaded planks and empty ones
 * that level out. The remaining tests look at the recorded roll, the list of characters, the
 * values set on the first world step and the lookup of planks by position.
 */
#include "characters/obstacles/SeeSaw.h"

#include <vector>

#include <gtest/gtest.h>

#include "characters/obstacles/SeeSawManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace quorvix {
namespace {

constexpr float kStep = 0.02f;
constexpr float kLimit = 15;  // maxRotationAnlge

float Roll(qv::Quat rotation) { return qv::EulerAngles(rotation).z; }
qv::Quat Rolled(float degrees) { return qv::AngleAxis(degrees, qv::axis::forward); }
// Roll as a signed angle: negative when the +x end is down.
float Tilt(qv::Quat rotation) {
  // The raw roll of a plank with its +x end down can read as 353.8; taking 360 off gives -6.2,
  // which compares directly with the limits.
  float roll = Roll(rotation);
  return roll > 180 ? roll - 360 : roll;
}

// A plank 10 wide centred on x = 0, stepped by hand through its mover callback.
class SeeSawPlank : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::World::ConstructionScope scope(world);
    plank = &world.CreateObject("Plank").AddComponent<SeeSaw>();
    plank->maxRotationAnlge = kLimit;
    // This fixture never steps the world itself, so the box and limit are set by hand. The half
    // width of 5 makes x = 5 a full load.
    plank->Bounds = qv::Bounds(qv::Vec3(0), qv::Vec3(10, 1, 4));
  }

  // Adds to whoever already stands on the plank, so a test that swaps its load has to empty
  // DinosTransform first.
  void Stand(const std::vector<float>& xs) {
    for (float x : xs) {
      qv::World::ConstructionScope scope(world);
      qv::GameObject& character = world.CreateObject("Character");
      character.transform().SetPosition({x, 1, 0});
      plank->OnCharacterEnter(character.transform());
    }
  }

  // Steps the plank for `seconds` from `rotation`, as its mover does.
  qv::Quat Run(qv::Quat rotation, float seconds) {
    qv::Vec3 position(0);
    // Stopping half a step early absorbs the rounding in the summed t: one second gives 50 steps,
    // not 51. The rotation is updated in place and carries over to the next step.
    for (float t = 0; t < seconds - kStep / 2; t += kStep) plank->UpdateMovement(position, rotation, kStep);
    return rotation;
  }

  qv::World world;
  SeeSaw* plank = nullptr;
};

TEST_F(SeeSawPlank, OneCharacterAtTheRightEdgeRollsItDownToTheLimit) {
  Stand({5});
  qv::Quat rotation = Run(qv::kIdentity, 1);
  EXPECT_NEAR(Tilt(rotation), -6.2f, 0.01f);
  rotation = Run(rotation, 10);
  // Each step turns 0.124 degrees. After 121 steps the plank is at -15.004, and another would
  // reach -15.128, past the -15.1 stop, so it rests less than one step short of it.
  EXPECT_LE(Tilt(rotation), -(kLimit + 0.1f) + 6.2f * kStep);
  EXPECT_GT(Tilt(rotation), -(kLimit + 0.1f));
  EXPECT_EQ(plank->amount, 1);
}

struct LoadCase {
  const char* name;
  std::vector<float> xs;
  float startTilt;
  float expectedTiltAfterOneSecond;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class SeeSawLoad : public SeeSawPlank, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SeeSawLoad, TiltsTowardTheLoadedSideWithinItsLimits) {
  const LoadCase& c = GetParam();
  Stand(c.xs);
  qv::Quat rotation = Run(Rolled(c.startTilt), 1);
  // Within one step: a limit stops the plank at the last step that stays inside it.
  EXPECT_NEAR(Tilt(rotation), c.expectedTiltAfterOneSecond, 6.2f * kStep) << c.name;
}

// A character at 2.5 of 5 gives half of 6.2, so 3.1 degrees in one second. The last row stays put
// because one more step from -15.05 would end at -15.174, outside the 15.1 that a single character
// is allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, SeeSawLoad,
    ::testing::Values(
        LoadCase{"opposite edges balance", {-5, 5}, 0, 0}, LoadCase{"opposite edges hold a tilt", {-5, 5}, 4, 4},
        LoadCase{"left edge rolls positive", {-5}, 0, 6.2f}, LoadCase{"half way rolls at half rate", {2.5f}, 0, -3.1f},
        // The load is clamped to the rotation velocity.
        LoadCase{"two on the right are clamped", {5, 5}, 0, -6.2f},
        // A group is held within A - 5: beyond A - 4 it is pushed back at half the rate.
        LoadCase{"a group beyond the group limit is pushed back", {5, 5}, -14, -11},
        LoadCase{"a group stops at its limit", {5, 5}, -9.5f, -10},
        LoadCase{"eight count as one", {5, 5, 5, 5, 5, 5, 5, 5}, -14, -15.1f},
        LoadCase{"one at the limit stays", {5}, -15.05f, -15.05f}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      // gtest accepts only letters, digits and underscores in these suffixes, and they must be
      // unique within the suite.
      std::string name = info.param.name;
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(SeeSawPlank, AGroupPushedBackToItsLimitCanStillLevelThePlank) {
  Stand({5, 5});
  // Two seconds at 3.1 would carry the plank to -7.8 if nothing stopped it, so resting near -11
  // shows the push ends at the group's limit. The opposite load must then move it off that spot
  // instead of leaving it stuck.
  qv::Quat rotation = Run(Rolled(-14), 2);
  ASSERT_NEAR(Tilt(rotation), -11, 0.1f);
  plank->DinosTransform.clear();
  Stand({-5, -5});
  rotation = Run(rotation, 1);
  EXPECT_GT(Tilt(rotation), -10.9f);
}

TEST_F(SeeSawPlank, HoldsStillForOneSecondAfterTheLastCharacterLeaves) {
  Stand({5});
  qv::Quat rotation = Run(qv::kIdentity, 1);
  plank->OnCharacterLeave(*plank->DinosTransform.front());
  const float left = Tilt(rotation);
  rotation = Run(rotation, 1);
  EXPECT_FLOAT_EQ(Tilt(rotation), left);
  EXPECT_NEAR(plank->noContactTime, 1, 1e-4f);
  // The first second uses up the hold; in the next the plank levels at 3.1 degrees a second. The
  // tolerance leaves room for one 0.062 step more or less where the hold ends.
  rotation = Run(rotation, 1);
  EXPECT_NEAR(Tilt(rotation), left + 3.1f, 0.07f);
}

struct LevelCase {
  float startTilt;
};

class SeeSawLevel : public SeeSawPlank, public ::testing::WithParamInterface<LevelCase> {};

// Either side comes to rest within 0.1 degrees of level and stays there.
TEST_P(SeeSawLevel, ALonePlankLevelsAndComesToRest) {
  // Levelling from 15 at 3.1 a second takes about 4.8 s, so 12 s is ample even with a one second
  // hold first. A 0.062 step cannot jump across the 0.2 wide rest band, and the exact comparison
  // below rules out any jitter inside it.
  qv::Quat rotation = Run(Rolled(GetParam().startTilt), 12);
  EXPECT_LE(std::abs(Tilt(rotation)), 0.1f);
  qv::Quat rest = rotation;
  rotation = Run(rotation, 1);
  EXPECT_EQ(rotation, rest);
}

INSTANTIATE_TEST_SUITE_P(Table, SeeSawLevel, ::testing::Values(LevelCase{15}, LevelCase{-15}, LevelCase{-1.5f},
                                                               LevelCase{0.5f}, LevelCase{-0.5f}));

TEST_F(SeeSawPlank, RecordsItsRollEveryStep) {
  Stand({5});
  qv::Vec3 position(1, 2, 3);
  qv::Quat rotation = Rolled(10);
  plank->UpdateMovement(position, rotation, kStep);
  EXPECT_EQ(position, qv::Vec3(1, 2, 3));
  // The recorded roll is the one passed in, before this step turns the plank by 0.124. rotationZ
  // holds the quaternion's z component, not degrees.
  EXPECT_NEAR(plank->eulerZ, 10, 1e-3f);
  EXPECT_NEAR(plank->rotationZ, Rolled(10).z, 1e-6f);
}

TEST_F(SeeSawPlank, LeavingRemovesOnlyTheFirstOccurrence) {
  qv::World::ConstructionScope scope(world);
  qv::Transform& a = world.CreateObject("A").transform();
  qv::Transform& b = world.CreateObject("B").transform();
  plank->OnCharacterEnter(a);
  // Entering twice keeps two entries. A leave by someone not on the list changes nothing, and each
  // leave by a takes away a single entry.
  plank->OnCharacterEnter(a);
  plank->OnCharacterLeave(b);
  EXPECT_EQ(plank->DinosTransform.size(), 2u);
  plank->OnCharacterLeave(a);
  ASSERT_EQ(plank->DinosTransform.size(), 1u);
  EXPECT_TRUE(plank->DinosTransform.front() == &a);
}

TEST_F(SeeSawPlank, StartTakesTheColliderBoxAndTheRotationVelocity) {
  SeeSaw* made = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("Boxed");
    object.transform().SetPosition({3, 0, 7});
    object.AddComponent<qv::BoxCollider>().size = qv::Vec3(8, 1, 2);
    made = &object.AddComponent<SeeSaw>();
    made->maxRotationVelocity = 1;
  }
  SeeSaw& boxed = *made;
  // The first step replaces the velocity of 1 set above with 6.2 and takes the box from the
  // collider: centre x 3 plus half of 8 puts its right edge at 7.
  world.Step(1.f / 60);
  EXPECT_NEAR(boxed.Bounds.Max().x, 7, 1e-4f);
  EXPECT_NEAR(boxed.Bounds.center.z, 7, 1e-4f);
  EXPECT_FLOAT_EQ(boxed.maxRotationVelocity, 6.2f);
  EXPECT_FLOAT_EQ(boxed.minRotaionVelocity, -6.2f);
}

TEST_F(SeeSawPlank, TheRegistryFindsAPlankByItsPosition) {
  {
    qv::World::ConstructionScope scope(world);
    world.CreateObject("Other").AddComponent<SeeSaw>().transform().SetPosition({0, 0, 12});
  }
  SeeSawManager* registry = SeeSawManager::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->gameObject().name(), "SeeSawManager");
  // The fixture's plank at the origin counts too, hence two. A position just 0.001 off finds no
  // plank and yields null.
  EXPECT_EQ(registry->seesaws.size(), 2u);
  EXPECT_EQ(registry->getSeesaw({0, 0, 0}), plank);
  EXPECT_EQ(registry->getSeesaw({0, 0, 12.001f}), nullptr);
  EXPECT_NE(registry->getSeesaw({0, 0, 12}), nullptr);
  EXPECT_EQ(SeeSawManager::Instance(), registry);
}

}  // namespace
}  // namespace quorvix
