/*
 * Builds the view and projection matrices and maps points between the world and the screen,
 * flipping y because screen y runs down while clip y runs up.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace qv {

Mat4 Camera::View() const {
  // Inverse of the camera's placement: move the eye to the origin first, then undo the rotation,
  // whose unit quaternion inverts by conjugation.
  return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) * glm::translate(Mat4(1.f), -position);
}

Mat4 Camera::Projection(float aspect) const {
  return glm::perspectiveLH_NO(verticalFov * kDegToRad, aspect, nearPlane, farPlane);
}

std::optional<Vec2> Camera::WorldToScreen(Vec3 world, Vec2 viewportSize) const {
  const Vec4 clip = Projection(viewportSize.x / viewportSize.y) * View() * Vec4(world, 1.f);
  if (clip.w <= 0) return std::nullopt;
  const Vec2 ndc = Vec2(clip) / clip.w;
  return Vec2((ndc.x * 0.5f + 0.5f) * viewportSize.x, (0.5f - ndc.y * 0.5f) * viewportSize.y);
}

Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 viewportSize) const {
  const float tanHalf = std::tan(verticalFov * kDegToRad * 0.5f);
  const float aspect = viewportSize.x / viewportSize.y;
  const Vec2 ndc{screen.x / viewportSize.x * 2 - 1, 1 - screen.y / viewportSize.y * 2};
  // A point on the plane one unit ahead, so no matrix inverse is needed.
  const Vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1};
  return {position, Normalized(rotation * local)};
}

}  // namespace qv
