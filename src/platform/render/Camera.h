#pragma once
// The eye of a frame in the left-handed world: it looks along its rotated +z with +y up.
#include <optional>

#include "platform/math/Math.h"

namespace qv {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

struct Camera {
  Vec3 position{0, 5, -10};
  Quat rotation{1, 0, 0, 0};
  float verticalFov = 60;  // degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;

  Mat4 View() const;
  Mat4 Projection(float aspect) const;  // OpenGL clip depth -1..1
  Vec3 Forward() const { return rotation * axis::forward; }

  // Screen points are in pixels from the top-left corner. Null when the point is behind the eye.
  std::optional<Vec2> WorldToScreen(Vec3 world, Vec2 viewportSize) const;
  Ray ScreenPointToRay(Vec2 screen, Vec2 viewportSize) const;
};

}  // namespace qv
