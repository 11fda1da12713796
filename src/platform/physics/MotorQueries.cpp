#include "platform/physics/MotorQueries.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr float kParallel = 0.99999f;  // |cos| above which two axes count as one
constexpr float kOnFace = 1e-5f;
constexpr float kNoDirection = 1e-6f;

bool AlongUp(const btVector3& axis, const btVector3& up) { return std::abs(axis.dot(up)) > kParallel; }

// Of the capsule segment parameters in [low, high] (clipped to the segment), the one nearest its
// centre; the middle of the clip when the range misses the segment by rounding.
float NearestToMiddle(float low, float high, float half) {
  low = std::max(low, -half);
  high = std::min(high, half);
  return low > high ? 0.5f * (low + high) : std::clamp(0.f, low, high);
}

// A box grown along the capsule axis is the zonotope of the box's half axes and the axis segment,
// which is the intersection of slabs across its face directions: the box's own axes and, unless
// the capsule stands along one of them, each axis crossed with up.
struct GrownBox {
  struct Slab {
    btVector3 normal;
    float half;
  };
  btVector3 center;
  btVector3 axes[3];
  btVector3 extents;
  Slab slabs[6];
  int slabCount = 0;
};

bool GrowBox(const btCollisionObject& body, const MotorCapsule& capsule, GrownBox& box) {
  if (body.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btTransform& pose = body.getWorldTransform();
  box.center = pose.getOrigin();
  box.extents = static_cast<const btBoxShape*>(body.getCollisionShape())->getHalfExtentsWithMargin();
  bool aligned = false;
  for (int i = 0; i < 3; ++i) {
    box.axes[i] = pose.getBasis().getColumn(i);
    aligned = aligned || AlongUp(box.axes[i], capsule.up);
  }
  const auto addSlab = [&](const btVector3& normal) {
    float half = capsule.half * std::abs(normal.dot(capsule.up));
    for (int i = 0; i < 3; ++i) half += box.extents[i] * std::abs(normal.dot(box.axes[i]));
    box.slabs[box.slabCount++] = GrownBox::Slab{normal, half};
  };
  for (const btVector3& axis : box.axes) addSlab(axis);
  if (!aligned) {
    for (const btVector3& axis : box.axes) {
      const btVector3 across = axis.cross(capsule.up);
      if (across.length2() > 1e-8f) addSlab(across.normalized());
    }
  }
  return true;
}

// The point of the box under a point of the grown box's surface: moved back along the capsule
// axis by the segment parameter nearest the capsule's centre that lands in the box.
btVector3 BoxPointUnder(const GrownBox& box, const MotorCapsule& capsule, const btVector3& onGrown) {
  float low = -capsule.half, high = capsule.half;
  for (int i = 0; i < 3; ++i) {
    const float at = box.axes[i].dot(onGrown), rate = box.axes[i].dot(capsule.up);
    if (std::abs(rate) < 1e-9f) continue;
    float s1 = (at - box.extents[i]) / rate, s2 = (at + box.extents[i]) / rate;
    if (s1 > s2) std::swap(s1, s2);
    low = std::max(low, s1);
    high = std::min(high, s2);
  }
  return box.center + onGrown - capsule.up * NearestToMiddle(low, high, capsule.half);
}

ExactAnswer SweepBox(const GrownBox& box, const MotorCapsule& capsule, const btVector3& motion, float& fraction,
                     btVector3& normal, btVector3& point) {
  const btVector3 start = capsule.center - box.center;
  float enter = -1e30f, exit = 1e30f;
  int entered = -1;
  for (int k = 0; k < box.slabCount; ++k) {
    const GrownBox::Slab& slab = box.slabs[k];
    const float at = slab.normal.dot(start), rate = slab.normal.dot(motion), limit = slab.half + capsule.radius;
    if (std::abs(rate) < 1e-9f) {
      if (std::abs(at) > limit) return ExactAnswer::Miss;
      continue;
    }
    float t1 = (-limit - at) / rate, t2 = (limit - at) / rate;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      entered = k;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return ExactAnswer::Miss;
  }
  if (exit < 0 || enter > 1) return ExactAnswer::Miss;
  if (enter < 0 || entered < 0) return ExactAnswer::Unknown;
  const btVector3 at = start + motion * enter;
  const btVector3& face = box.slabs[entered].normal;
  const btVector3 outward = face.dot(at) > 0 ? face : -face;
  const btVector3 onGrown = at - outward * capsule.radius;
  for (int k = 0; k < box.slabCount; ++k) {
    if (k == entered) continue;
    if (std::abs(box.slabs[k].normal.dot(onGrown)) > box.slabs[k].half + kOnFace) return ExactAnswer::Unknown;
  }
  fraction = enter;
  normal = outward;
  point = BoxPointUnder(box, capsule, onGrown);
  return ExactAnswer::Hit;
}

bool BoxDistance(const GrownBox& box, const MotorCapsule& capsule, float& distance, btVector3& normal,
                 btVector3& point) {
  const btVector3 p = capsule.center - box.center;
  // Inside the grown box the nearest of its faces is the way out.
  float shallowest = 1e30f;
  int nearest = -1;
  for (int k = 0; k < box.slabCount; ++k) {
    const float depth = box.slabs[k].half - std::abs(box.slabs[k].normal.dot(p));
    if (depth < 0) {
      nearest = -1;
      break;
    }
    if (depth < shallowest) {
      shallowest = depth;
      nearest = k;
    }
  }
  if (nearest >= 0) {
    const btVector3& face = box.slabs[nearest].normal;
    normal = face.dot(p) > 0 ? face : -face;
    distance = -shallowest - capsule.radius;
    point = BoxPointUnder(box, capsule, p + normal * shallowest);
    return true;
  }
  // Outside, the squared distance from the box along the capsule segment is piecewise quadratic,
  // changing pieces where the segment crosses a face plane: the least of each piece's minimum.
  float a[3], b[3];
  float breaks[8];
  int breakCount = 0;
  breaks[breakCount++] = -capsule.half;
  breaks[breakCount++] = capsule.half;
  for (int i = 0; i < 3; ++i) {
    a[i] = box.axes[i].dot(p);
    b[i] = box.axes[i].dot(capsule.up);
    if (std::abs(b[i]) < 1e-9f) continue;
    for (float side : {-box.extents[i], box.extents[i]}) {
      const float s = (side - a[i]) / b[i];
      if (s > -capsule.half && s < capsule.half) breaks[breakCount++] = s;
    }
  }
  for (int i = 1; i < breakCount; ++i) {  // at most eight: insertion
    for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  }
  const auto squaredDistance = [&](float s) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      const float beyond = std::abs(a[i] + b[i] * s) - box.extents[i];
      if (beyond > 0) sum += beyond * beyond;
    }
    return sum;
  };
  float best = 0, bestSquared = squaredDistance(0);
  for (int piece = 0; piece + 1 < breakCount; ++piece) {
    const float s0 = breaks[piece], s1 = breaks[piece + 1];
    const float middle = 0.5f * (s0 + s1);
    float quadratic = 0, linear = 0;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + b[i] * middle;
      if (std::abs(x) <= box.extents[i]) continue;
      const float side = x > 0 ? box.extents[i] : -box.extents[i];
      quadratic += b[i] * b[i];
      linear += 2.f * b[i] * (a[i] - side);
    }
    for (float s : {s0, quadratic > 1e-12f ? std::clamp(-linear / (2.f * quadratic), s0, s1) : s0}) {
      const float squared = squaredDistance(s);
      if (squared < bestSquared) {
        bestSquared = squared;
        best = s;
      }
    }
  }
  if (squaredDistance(capsule.half) < bestSquared) best = capsule.half;
  btVector3 local(0, 0, 0), apart(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    const float x = a[i] + b[i] * best;
    local[i] = std::clamp(x, -box.extents[i], box.extents[i]);
    apart += box.axes[i] * (x - local[i]);
  }
  const float length = apart.length();
  if (length < kNoDirection) return false;
  normal = apart / length;
  distance = length - capsule.radius;
  point = box.center + box.axes[0] * local[0] + box.axes[1] * local[1] + box.axes[2] * local[2];
  return true;
}

// A cylinder standing along the capsule axis, grown by the capsule's straight part: a taller
// cylinder; rounded by the capsule's radius its flat sides and caps have exact sweeps, its rounded
// rims do not.
struct GrownCylinder {
  btVector3 center;
  float radius;
  float half;      // grown
  float ownHalf;   // the cylinder's own
};

bool GrowCylinder(const btCollisionObject& body, const MotorCapsule& capsule, GrownCylinder& cylinder) {
  if (body.getCollisionShape()->getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
  const auto& shape = static_cast<const btCylinderShape&>(*body.getCollisionShape());
  const int upAxis = shape.getUpAxis();
  if (!AlongUp(body.getWorldTransform().getBasis().getColumn(upAxis), capsule.up)) return false;
  cylinder.center = body.getWorldTransform().getOrigin();
  cylinder.radius = shape.getRadius();
  cylinder.ownHalf = shape.getHalfExtentsWithMargin()[upAxis];
  cylinder.half = cylinder.ownHalf + capsule.half;
  return true;
}

btVector3 CylinderPointUnder(const GrownCylinder& cylinder, const MotorCapsule& capsule, const btVector3& onGrown) {
  const float along = capsule.up.dot(onGrown);
  const float s = NearestToMiddle(along - cylinder.ownHalf, along + cylinder.ownHalf, capsule.half);
  return cylinder.center + onGrown - capsule.up * s;
}

ExactAnswer SweepCylinder(const GrownCylinder& cylinder, const MotorCapsule& capsule, const btVector3& motion,
                          float& fraction, btVector3& normal, btVector3& point) {
  const btVector3& up = capsule.up;
  const btVector3 start = capsule.center - cylinder.center;
  const float startAlong = up.dot(start), motionAlong = up.dot(motion);
  const btVector3 startBeside = start - up * startAlong, motionBeside = motion - up * motionAlong;
  const float sideRadius = cylinder.radius + capsule.radius, capHalf = cylinder.half + capsule.radius;

  float sideEnter = -1e30f, sideExit = 1e30f;
  const float a = motionBeside.length2(), b = startBeside.dot(motionBeside);
  const float c = startBeside.length2() - sideRadius * sideRadius;
  if (c > 0) {
    const float discriminant = b * b - a * c;
    if (a < 1e-12f || discriminant < 0) return ExactAnswer::Miss;
    const float root = std::sqrt(discriminant);
    sideEnter = (-b - root) / a;
    sideExit = (-b + root) / a;
  } else if (a > 1e-12f) {
    sideExit = (-b + std::sqrt(std::max(b * b - a * c, 0.f))) / a;
  }
  float capEnter = -1e30f, capExit = 1e30f;
  if (std::abs(motionAlong) < 1e-9f) {
    if (std::abs(startAlong) > capHalf) return ExactAnswer::Miss;
  } else {
    capEnter = (-capHalf - startAlong) / motionAlong;
    capExit = (capHalf - startAlong) / motionAlong;
    if (capEnter > capExit) std::swap(capEnter, capExit);
  }
  const float enter = std::max(sideEnter, capEnter), exit = std::min(sideExit, capExit);
  if (enter > exit || exit < 0 || enter > 1) return ExactAnswer::Miss;
  if (enter < 0) return ExactAnswer::Unknown;
  const btVector3 at = start + motion * enter;
  const float along = up.dot(at);
  if (sideEnter >= capEnter) {
    if (std::abs(along) > cylinder.half) return ExactAnswer::Unknown;
    const btVector3 beside = at - up * along;
    if (beside.length2() < kNoDirection) return ExactAnswer::Unknown;
    normal = beside.normalized();
  } else {
    if ((at - up * along).length() > cylinder.radius) return ExactAnswer::Unknown;
    normal = along > 0 ? up : -up;
  }
  fraction = enter;
  point = CylinderPointUnder(cylinder, capsule, at - normal * capsule.radius);
  return ExactAnswer::Hit;
}

bool CylinderDistance(const GrownCylinder& cylinder, const MotorCapsule& capsule, float& distance, btVector3& normal,
                      btVector3& point) {
  const btVector3& up = capsule.up;
  const btVector3 p = capsule.center - cylinder.center;
  const float along = up.dot(p);
  const btVector3 beside = p - up * along;
  const float besideLength = beside.length();
  const float overCap = std::abs(along) - cylinder.half, overSide = besideLength - cylinder.radius;
  const btVector3 capNormal = along > 0 ? up : -up;
  if (overCap <= 0 && overSide <= 0) {
    const bool throughCap = overCap >= overSide || besideLength < kNoDirection;
    normal = throughCap ? capNormal : beside / besideLength;
    const float depth = throughCap ? -overCap : -overSide;
    distance = -depth - capsule.radius;
    point = CylinderPointUnder(cylinder, capsule, p + normal * depth);
    return true;
  }
  btVector3 apart = capNormal * std::max(overCap, 0.f);
  if (overSide > 0) apart += beside / besideLength * overSide;
  const float length = apart.length();
  if (length < kNoDirection) return false;
  normal = apart / length;
  distance = length - capsule.radius;
  point = CylinderPointUnder(cylinder, capsule, p - apart);
  return true;
}

// A sphere, or a capsule along the motor's axis: with the motor's capsule it sums to a capsule
// around a segment along that axis.
struct ParallelSegment {
  btVector3 center;
  float half;  // half the straight part; 0 for a sphere
  float radius;
};

bool AlignSegment(const btCollisionObject& body, const btVector3& up, ParallelSegment& segment) {
  const btCollisionShape& shape = *body.getCollisionShape();
  segment.center = body.getWorldTransform().getOrigin();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    segment.half = 0;
    segment.radius = static_cast<const btSphereShape&>(shape).getRadius();
    return true;
  }
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& other = static_cast<const btCapsuleShape&>(shape);
  if (!AlongUp(body.getWorldTransform().getBasis().getColumn(other.getUpAxis()), up)) return false;
  segment.half = other.getHalfHeight();
  segment.radius = other.getRadius();
  return true;
}

// The nearest points of the motor's segment and the other one, both along up.
void NearestOnParallelSegments(const ParallelSegment& other, const MotorCapsule& capsule, const btVector3& center,
                               btVector3& onCapsule, btVector3& onOther) {
  const btVector3& up = capsule.up;
  const btVector3 offset = center - other.center;
  const float along = offset.dot(up);
  const btVector3 beside = offset - up * along;
  const float low = std::max(along - capsule.half, -other.half), high = std::min(along + capsule.half, other.half);
  float otherAt, capsuleAt;
  if (low <= high) {
    otherAt = capsuleAt = 0.5f * (low + high);
  } else if (along > 0) {
    otherAt = other.half;
    capsuleAt = along - capsule.half;
  } else {
    otherAt = -other.half;
    capsuleAt = along + capsule.half;
  }
  onOther = other.center + up * otherAt;
  onCapsule = other.center + beside + up * capsuleAt;
}

// First time (0..1) at which the point start + motion * t comes within radius of the segment
// around the origin along up with this half length; negative when it never does.
float PointMeetsCapsule(const btVector3& start, const btVector3& motion, const btVector3& up, float half,
                        float radius) {
  float first = -1;
  const auto keep = [&first](float t) {
    if (t >= 0 && t <= 1 && (first < 0 || t < first)) first = t;
  };
  const auto sphere = [&](const btVector3& center) {
    const btVector3 from = start - center;
    const float a = motion.length2(), b = from.dot(motion), c = from.length2() - radius * radius;
    const float discriminant = b * b - a * c;
    if (a > 0 && discriminant >= 0) keep((-b - std::sqrt(discriminant)) / a);
  };
  const btVector3 startBeside = start - up * start.dot(up), motionBeside = motion - up * motion.dot(up);
  const float a = motionBeside.length2(), b = startBeside.dot(motionBeside);
  const float discriminant = b * b - a * (startBeside.length2() - radius * radius);
  if (a > 1e-12f && discriminant >= 0) {
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (std::abs((start + motion * t).dot(up)) <= half) keep(t);
  }
  sphere(up * half);
  sphere(-up * half);
  return first;
}

ExactAnswer SweepParallelSegment(const ParallelSegment& other, const MotorCapsule& capsule, const btVector3& motion,
                                 float& fraction, btVector3& normal, btVector3& point) {
  const float reach = capsule.radius + other.radius;
  btVector3 onCapsule, onOther;
  NearestOnParallelSegments(other, capsule, capsule.center, onCapsule, onOther);
  if ((onCapsule - onOther).length2() <= reach * reach) return ExactAnswer::Unknown;  // touching already
  const float t =
      PointMeetsCapsule(capsule.center - other.center, motion, capsule.up, capsule.half + other.half, reach);
  if (t < 0) return ExactAnswer::Miss;
  NearestOnParallelSegments(other, capsule, capsule.center + motion * t, onCapsule, onOther);
  const btVector3 apart = onCapsule - onOther;
  if (apart.length2() < 1e-12f) return ExactAnswer::Unknown;
  fraction = t;
  normal = apart.normalized();
  point = onOther + normal * other.radius;
  return ExactAnswer::Hit;
}

bool ParallelSegmentDistance(const ParallelSegment& other, const MotorCapsule& capsule, float& distance,
                             btVector3& normal, btVector3& point) {
  btVector3 onCapsule, onOther;
  NearestOnParallelSegments(other, capsule, capsule.center, onCapsule, onOther);
  const btVector3 apart = onCapsule - onOther;
  const float length = apart.length();
  if (length < kNoDirection) return false;  // on one axis: no direction to push
  normal = apart / length;
  distance = length - capsule.radius - other.radius;
  point = onOther + normal * other.radius;
  return true;
}

}  // namespace

ExactAnswer SweepExactly(const MotorCapsule& capsule, const btVector3& motion, const btCollisionObject& body,
                         float& fraction, btVector3& normal, btVector3& point) {
  GrownBox box;
  if (GrowBox(body, capsule, box)) return SweepBox(box, capsule, motion, fraction, normal, point);
  GrownCylinder cylinder;
  if (GrowCylinder(body, capsule, cylinder)) return SweepCylinder(cylinder, capsule, motion, fraction, normal, point);
  ParallelSegment segment;
  if (AlignSegment(body, capsule.up, segment)) {
    return SweepParallelSegment(segment, capsule, motion, fraction, normal, point);
  }
  return ExactAnswer::Unknown;
}

bool DistanceExactly(const MotorCapsule& capsule, const btCollisionObject& body, float& distance, btVector3& normal,
                     btVector3& point) {
  GrownBox box;
  if (GrowBox(body, capsule, box)) return BoxDistance(box, capsule, distance, normal, point);
  GrownCylinder cylinder;
  if (GrowCylinder(body, capsule, cylinder)) return CylinderDistance(cylinder, capsule, distance, normal, point);
  ParallelSegment segment;
  return AlignSegment(body, capsule.up, segment) && ParallelSegmentDistance(segment, capsule, distance, normal, point);
}

}  // namespace qv
