/*
 * Covers small obstacle components that need little setup: a steady spinner, a bobbing arrow, a
 * follower and an animator hook that destroys its object. Most tests build one or two objects,
 * step the world and compare transforms, while the hook is called directly without an animator
 * running. A table at the end checks that the obstacle components and some of their fields are
 * registered under the names that scene files use.
 */
#include <memory>
#include <string>

#include "ObstacleWorld.h"
#include "characters/obstacles/Arrow.h"
#include "characters/obstacles/Destroy.h"
#include "characters/obstacles/FollowObject.h"
#include "characters/obstacles/ObjectRotateAroundAxis.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/SceneCamera.h"

namespace quorvix {
namespace {

class SmallComponentsTest : public ObstacleWorld {};

// The parent is turned by 90 degrees to show that the angle is kept in local space. One frame adds
// 60 / 60 = 1 degree to the starting 30, and after a second the local angle is about 90.
TEST_F(SmallComponentsTest, SteadySpinnerStartsAtItsAngleAndTurnsSixtyDegreesASecond) {
  ObjectRotateAroundAxis* spinner = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& parent = Object("Base");
    parent.transform().SetRotation(qv::Euler(0, 90, 0));
    spinner = &Object("Spinner", &parent.transform()).AddComponent<ObjectRotateAroundAxis>();
    spinner->beginAngle = qv::Vec3(0, 30, 0);
  }
  world.Step(kFrame);
  float first = spinner->transform().localEulerAngles().y;
  EXPECT_NEAR(first, 30 + 60 * kFrame, 0.01f);
  RunUntil(1);
  EXPECT_NEAR(spinner->transform().localEulerAngles().y, 30 + 60 * Now(), 0.05f);
}

TEST_F(SmallComponentsTest, SteadySpinnerInWorldSpaceSetsWorldAngles) {
  ObjectRotateAroundAxis* spinner = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& parent = Object("Base");
    parent.transform().SetRotation(qv::Euler(0, 90, 0));
    spinner = &Object("Spinner", &parent.transform()).AddComponent<ObjectRotateAroundAxis>();
    spinner->beginAngle = qv::Vec3(0, 30, 0);
    spinner->space = qv::Space::World;
    // With the speed at 0 the angle stays at its start value. Applied locally, 30 degrees under a
    // parent turned by 90 would read as 120 in the world.
    spinner->speed = 0;
  }
  world.Step(kFrame);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 0.01f);
}

TEST_F(SmallComponentsTest, ArrowBobsAboveItsParentAndFacesTheCamera) {
  qv::GameObject& camera = Object("Camera");
  // The arrow is never handed a camera. It has to find this one by itself, which the CameraT check
  // below confirms.
  camera.SetTag(qv::SceneCamera::kMainCameraTag);
  camera.transform().SetPosition(qv::Vec3(0, 10, -20));
  camera.AddComponent<qv::SceneCamera>();
  qv::GameObject& character = Object("Character");
  character.transform().SetPosition(qv::Vec3(3, 2, 4));
  Arrow& arrow = Object("Arrow", &character.transform()).AddComponent<Arrow>();
  for (int frame = 0; frame < 120; ++frame) {
    world.Step(kFrame);
    qv::Vec3 at = arrow.transform().position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.z, 4);
    // The character stands at y 2, so the bob must stay between the base height above that and
    // kBobHeight more, for all 120 frames (2 s).
    EXPECT_GE(at.y, 2 + Arrow::kHeightWithoutName - 1e-4f);
    EXPECT_LE(at.y, 2 + Arrow::kHeightWithoutName + Arrow::kBobHeight + 1e-4f);
  }
  EXPECT_EQ(arrow.CameraT.Get(), &camera.transform());
  qv::Vec3 toCamera = qv::Normalized(camera.transform().position() - arrow.transform().position());
  EXPECT_NEAR(qv::Angle(arrow.transform().forward(), toCamera), 0, 0.5f);
}

TEST_F(SmallComponentsTest, FollowerTakesTheTargetsPosition) {
  qv::GameObject& target = Object("Target");
  FollowObject& follower = Object("Follower").AddComponent<FollowObject>();
  follower.target = &target.transform();
  // The target moves after it was assigned, so the follower must read its position during the step
  // and not when the target is set.
  target.transform().SetPosition(qv::Vec3(1, 2, 3));
  world.Step(kFrame);
  EXPECT_EQ(follower.transform().position(), qv::Vec3(1, 2, 3));
}

// Destruction needs both the right state name and the exit event. Leaving another state or merely
// entering the fade state must leave the object alone. The hook only requests destruction, so the
// object can still be queried afterwards.
TEST_F(SmallComponentsTest, DestroyHookDestroysTheAnimatedObjectLeavingFadeToDestroy) {
  qv::GameObject& fading = Object("Fading");
  qv::Animator& animator = fading.AddComponent<qv::Animator>();
  qv::AnimatorStateInfo other;
  other.name = "Idle";
  Destroy hook;
  hook.OnStateExit(animator, other);
  EXPECT_FALSE(fading.IsDestroyRequested());
  qv::AnimatorStateInfo fade;
  fade.name = Destroy::kStateName;
  hook.OnStateEnter(animator, fade);
  EXPECT_FALSE(fading.IsDestroyRequested());
  hook.OnStateExit(animator, fade);
  EXPECT_TRUE(fading.IsDestroyRequested());
}

TEST_F(SmallComponentsTest, DestroyHookIsRegisteredByName) {
  // An unknown name that gave a null hook would fail here too, since dynamic_cast of null is null.
  EXPECT_NE(dynamic_cast<Destroy*>(qv::StateHook::Create("Destroy").get()), nullptr);
}

// One component name with one of its fields, both as the text a scene file would use. A component
// appears several times in the table when more than one field is checked.
struct Registration {
  const char* component;
  const char* field;
};

class ObstacleRegistrationTest : public ::testing::TestWithParam<Registration> {};

TEST_P(ObstacleRegistrationTest, SceneFilesCanPlaceIt) {
  const auto* type = qv::ComponentRegistry::Global().FindComponent(GetParam().component);
  // This has to stop the test, because the next line calls through the pointer.
  ASSERT_NE(type, nullptr) << GetParam().component;
  EXPECT_NE(type->FindField(GetParam().field), nullptr) << GetParam().component << " " << type->FieldNames();
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleRegistrationTest,
    ::testing::Values(Registration{"RotatorPhysic", "RotationSpeed"}, Registration{"RotatorPhysic", "BigGuy"},
                      Registration{"ConveyorBelt", "speedMove"}, Registration{"ConveyorBelt", "sizeOfElement"},
                      Registration{"ConveyorBeltElement", "speedMove"},
                      Registration{"CylinderRollingSpawner", "listPoint"},
                      Registration{"CylinderRollingSpawner", "timeDelay"}, Registration{"HandPunch", "handTransform"},
                      Registration{"ObjectMove2Point", "ease"}, Registration{"SleighMove", "endPos"},
                      Registration{"ObstacleRotateLoop", "animationCurve"},
                      Registration{"ObjectRotateAroundAxis", "space"}, Registration{"Arrow", "isPingPong"},
                      Registration{"FollowObject", "target"}));

}  // namespace
}  // namespace quorvix
