/*
 * Checks which camera a scene treats as its main one and how a camera component turns its object's
 * pose and lens into a view. The selection test is a table: each row builds its own world, adds
 * the cameras in order and compares pointers, so it proves identity and not just similar settings.
 * The view test places one camera and checks direction, field of view and projection.
 */
#include "platform/render/scene/SceneCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/World.h"

namespace qv {
namespace {

struct CameraSetup {
  bool tagged;
  bool enabled;
  bool active = true;
};

struct MainCase {
  const char* name;
  std::vector<CameraSetup> cameras;
  int expectedMain;  // index into cameras, -1 for none
};

TEST(SceneCameraTest, TheMainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
  const MainCase cases[] = {
      {"no camera", {}, -1},
      {"the tagged one over an earlier untagged", {{false, true}, {true, true}}, 1},
      {"the first when none is tagged", {{false, true}, {false, true}}, 0},
      {"the first of two tagged", {{true, true}, {true, true}}, 0},
      {"a disabled tagged one is passed over", {{true, false}, {false, true}}, 1},
      {"a tagged one on an inactive object is passed over", {{true, true, false}, {false, true}}, 1},
      {"only disabled cameras", {{true, false}, {false, false}}, -1},
  };
  for (const MainCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    std::vector<SceneCamera*> cameras;
    for (const CameraSetup& setup : c.cameras) {
      GameObject& object = world.CreateObject("camera");
      if (setup.tagged) object.SetTag(SceneCamera::kMainCameraTag);
      auto& camera = object.AddComponent<SceneCamera>();
      camera.SetEnabled(setup.enabled);
      // The enabled and active flags change after the camera is attached, so the choice must
      // reflect the state at the time of the call.
      object.SetActive(setup.active);
      cameras.push_back(&camera);
    }
    SceneCamera* expected = c.expectedMain < 0 ? nullptr : cameras[c.expectedMain];
    EXPECT_EQ(SceneCamera::Main(world), expected);
    // The overload without a world must find the one built in this iteration, although earlier
    // rows built worlds too.
    EXPECT_EQ(SceneCamera::Main(), expected) << "the current world's";
  }
}

TEST(SceneCameraTest, TheViewLooksFromTheObjectPoseThroughTheLens) {
  World world;
  GameObject& object = world.CreateObject("camera");
  object.transform().SetPosition({0, 10, -10});
  object.transform().LookAt({0, 0, 0});
  auto& camera = object.AddComponent<SceneCamera>();
  camera.fieldOfView = 50;

  const Camera view = camera.View();
  EXPECT_EQ(view.verticalFov, 50);
  // From (0, 10, -10) to the origin is (0, -10, 10), which normalizes to the same direction as (0,
  // -1, 1).
  EXPECT_NEAR(glm::distance(view.Forward(), Normalized(Vec3(0, -1, 1))), 0, 1e-5f);
  // The point looked at must land in the middle of the 800 x 600 screen, at (400, 300).
  const std::optional<Vec2> centre = view.WorldToScreen({0, 0, 0}, {800, 600});
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 400, 1e-2f);
  EXPECT_NEAR(centre->y, 300, 1e-2f);
}

}  // namespace
}  // namespace qv
