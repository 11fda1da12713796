/*
 * Checks that an object moved in fixed steps is drawn at a pose blended between its last two
 * steps. A stepping component moves the body, while a mesh, a shadow and a camera hang from it,
 * and the tests advance the world by chosen seconds and read the frame the render system built.
 * Time left over carries from one Step call to the next, so the order and length of the calls
 * decide the expected numbers.
 */
#include "platform/render/scene/InterpolatedPose.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/MeshCache.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SceneCamera.h"

namespace qv {
namespace {

// Stands in for physics: each fixed step moves one unit along x and turns a quarter about y.
class Stepper : public Component {
 public:
  bool moving = true;

 protected:
  void FixedUpdate() override {
    if (!moving) return;
    transform().SetPositionAndRotation(transform().position() + Vec3(1, 0, 0),
                                       AngleAxis(90, axis::up) * transform().rotation());
  }
};

Vec3 Origin(const Mat4& matrix) { return Vec3(matrix[3]); }

class InterpolatedPoseTest : public testing::Test {
 protected:
  InterpolatedPoseTest() {
    world.time().fixedDeltaTime = 0.02f;
    body.AddComponent<Stepper>();
    body.AddComponent<InterpolatedPose>();
    auto& renderer = nose.AddComponent<MeshRenderer>();
    renderer.sharedMesh = meshes.Sphere(0.2f);
    renderer.sharedMaterials = {std::make_shared<Material>("nose")};
    // One unit ahead of the body, so the nose's place depends on the body's turn as well as its
    // position.
    nose.transform().SetLocalPosition({0, 0, 1});
    nose.AddComponent<BlobShadowCaster>();
    eye.AddComponent<SceneCamera>();
    eye.transform().SetLocalPosition({0, 2, -4});
  }

  // The system takes the world and the renderer, and nose and eye take the body's transform, so
  // this order of declaration is needed.
  MeshCache meshes;
  NullRenderer renderer;
  World world;
  RenderSystem& system = world.AddSystem<RenderSystem>(world, renderer);
  GameObject& body = world.CreateObject("body");
  GameObject& nose = world.CreateObject("nose", &body.transform());
  GameObject& eye = world.CreateObject("eye", &body.transform());
};

TEST_F(InterpolatedPoseTest, PartsAreDrawnBetweenTheLastTwoStepPoses) {
  struct Frame {
    float seconds;
    float expectedBodyX;  // leftover time over the step decides how far from the previous pose
    float expectedYaw;    // degrees
  };
  const Frame frames[] = {
      {0.03f, 0.5f, 45},   // one step (0 -> 1), half a step left over
      {0.02f, 1.5f, 135},  // one more step (1 -> 2), still half left over
      {0.005f, 1.75f, 157.5f},
  };
  // The rows run on one world and add up: 0.03 s leaves 0.01 s, 0.02 s more runs a step and leaves
  // 0.01 s again, and 0.005 s more runs none. Then 0.015 / 0.02 = 0.75, so x is 1.75 and yaw is 90
  // + 0.75 * 90 = 157.5.
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.seconds);
    world.Step(f.seconds);
    const RenderFrame& frame = system.frame();
    const Quat yaw = AngleAxis(f.expectedYaw, axis::up);
    const Vec3 bodyAt{f.expectedBodyX, 0, 0};
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_NEAR(glm::distance(Origin(frame.items[0].model), bodyAt + yaw * Vec3(0, 0, 1)), 0, 1e-3f);
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(glm::distance(frame.shadows[0].position, bodyAt + yaw * Vec3(0, 0, 1)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(frame.camera.position, bodyAt + yaw * Vec3(0, 2, -4)), 0, 1e-3f);
    EXPECT_NEAR(Angle(frame.camera.rotation, yaw), 0, 0.1f);
  }
  EXPECT_NEAR(body.transform().position().x, 2, 1e-5f) << "the transform keeps the stepped pose";
}

TEST_F(InterpolatedPoseTest, ATeleportShowsTheNewPoseAtOnce) {
  world.Step(0.03f);
  body.GetComponent<Stepper>()->moving = false;
  body.transform().SetPositionAndRotation({20, 0, 0}, kIdentity);
  body.GetComponent<InterpolatedPose>()->Teleport();
  // The 0.01 s left over and this 0.005 s are less than a step, so no fixed step runs to pick up
  // the new pose.
  world.Step(0.005f);
  EXPECT_NEAR(glm::distance(Origin(system.frame().items[0].model), Vec3(20, 0, 1)), 0, 1e-4f);
}

TEST_F(InterpolatedPoseTest, ABodyAtRestIsDrawnWhereItIs) {
  world.Step(0.03f);
  body.GetComponent<Stepper>()->moving = false;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step(0.013f);  // the first of these steps once more, with no motion
    // The one moving step left the body at x = 1 turned a quarter, which puts the nose's (0, 0, 1)
    // at (2, 0, 0).
    EXPECT_NEAR(glm::distance(Origin(system.frame().items[0].model), Vec3(2, 0, 0)), 0, 1e-4f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace qv
