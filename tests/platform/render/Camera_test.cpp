/*
 * Checks the camera's mapping between world points and screen pixels in both directions. Fixed
 * points pin down the axes and the centre first, then rays cast from pixels are projected back to
 * them.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CameraTest, PointsAheadLandOnScreenWithRightOnTheRight) {
  Camera camera;
  camera.position = {0, 0, 0};
  const Vec2 viewport{800, 600};
  auto centre = camera.WorldToScreen({0, 0, 10}, viewport);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 400, 1e-3f);
  EXPECT_NEAR(centre->y, 300, 1e-3f);
  auto right = camera.WorldToScreen({2, 1, 10}, viewport);
  ASSERT_TRUE(right);
  EXPECT_GT(right->x, 400);  // +x is screen right in the left-handed world
  EXPECT_LT(right->y, 300);  // +y is up, screen y grows down
  // A point behind the camera gives no result; projecting it anyway would mirror it onto the
  // screen.
  EXPECT_FALSE(camera.WorldToScreen({0, 0, -10}, viewport));
}

TEST(CameraTest, RotationTurnsTheView) {
  Camera camera;
  camera.position = {0, 0, 0};
  camera.rotation = Euler(0, 90, 0);  // facing +x
  // The unrotated camera looks along +z. After the turn a point on +x lies straight ahead, so it
  // lands at half the width, 400.
  auto ahead = camera.WorldToScreen({10, 0, 0}, {800, 600});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 400, 1e-2f);
  EXPECT_NEAR(glm::dot(camera.Forward(), axis::right), 1.f, 1e-5f);
}

TEST(CameraTest, ScreenRaysGoBackThroughTheirPoints) {
  Camera camera;
  camera.position = {1, 4, -6};
  camera.rotation = Euler(20, 30, 0);
  const Vec2 viewport{1280, 720};
  for (Vec2 screen : {Vec2(0, 0), Vec2(640, 360), Vec2(1000, 100), Vec2(1279, 719)}) {
    const Ray ray = camera.ScreenPointToRay(screen, viewport);
    // All points along a ray share one pixel, so the distance of 20 is arbitrary as long as it
    // lies in front of the camera.
    auto back = camera.WorldToScreen(ray.origin + ray.direction * 20.f, viewport);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, screen.x, 0.05f);
    EXPECT_NEAR(back->y, screen.y, 0.05f);
  }
}

}  // namespace
}  // namespace qv
