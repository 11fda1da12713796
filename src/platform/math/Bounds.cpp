/*
 * Implements box tests and growth through the corners, then converts the result back to centre and
 * half size.
 */
#include "platform/math/Bounds.h"

namespace qv {

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

bool Bounds::Contains(Vec3 point) const {
  Vec3 lo = Min(), hi = Max();
  return glm::all(glm::greaterThanEqual(point, lo)) && glm::all(glm::lessThanEqual(point, hi));
}

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes that merely touch count as intersecting, since the comparisons include equality.
  return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(Vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += Vec3(amount * 0.5f); }

}  // namespace qv
