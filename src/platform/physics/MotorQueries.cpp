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

// First time (0..1) at which the point start + motion * t comes within radius of the segment
// around the origin along axis with this half length; negative when it never does.
float PointMeetsCapsule(const btVector3& start, const btVector3& motion, const btVector3& axis, float half,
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
  const btVector3 startBeside = start - axis * start.dot(axis), motionBeside = motion - axis * motion.dot(axis);
  const float a = motionBeside.length2(), b = startBeside.dot(motionBeside);
  const float discriminant = b * b - a * (startBeside.length2() - radius * radius);
  if (a > 1e-12f && discriminant >= 0) {
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (std::abs((start + motion * t).dot(axis)) <= half) keep(t);
  }
  sphere(axis * half);
  sphere(-axis * half);
  return first;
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

void GrowBox(const btTransform& pose, const btVector3& extents, const MotorCapsule& capsule, GrownBox& box) {
  box.center = pose.getOrigin();
  box.extents = extents;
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
}

bool GrowBox(const btCollisionObject& body, const MotorCapsule& capsule, GrownBox& box) {
  if (body.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  GrowBox(body.getWorldTransform(), static_cast<const btBoxShape*>(body.getCollisionShape())->getHalfExtentsWithMargin(),
          capsule, box);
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

bool BoxDistance(const GrownBox& box, const MotorCapsule& capsule, float& distance, btVector3& normal,
                 btVector3& point);
ExactAnswer SweepBoxEdges(const GrownBox& box, const MotorCapsule& capsule, const btVector3& motion, float& fraction,
                          btVector3& normal, btVector3& point);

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
  if (enter < 0 || entered < 0) {
    // Inside every slab: touching (the caller's to settle), or in a corner region outside the
    // rounded box, where only its edges can be met.
    float distance;
    btVector3 unusedNormal, unusedPoint;
    if (box.slabCount != 3 || !BoxDistance(box, capsule, distance, unusedNormal, unusedPoint) || distance <= 0) {
      return ExactAnswer::Unknown;
    }
    return SweepBoxEdges(box, capsule, motion, fraction, normal, point);
  }
  const btVector3 at = start + motion * enter;
  const btVector3& face = box.slabs[entered].normal;
  const btVector3 outward = face.dot(at) > 0 ? face : -face;
  const btVector3 onGrown = at - outward * capsule.radius;
  for (int k = 0; k < box.slabCount; ++k) {
    if (k == entered) continue;
    if (std::abs(box.slabs[k].normal.dot(onGrown)) > box.slabs[k].half + kOnFace) {
      // Past the face's rim: after the last slab is entered no face can be met, only an edge.
      return box.slabCount == 3 ? SweepBoxEdges(box, capsule, motion, fraction, normal, point)
                                : ExactAnswer::Unknown;
    }
  }
  fraction = enter;
  normal = outward;
  point = BoxPointUnder(box, capsule, onGrown);
  return ExactAnswer::Hit;
}

ExactAnswer SweepBoxEdges(const GrownBox& box, const MotorCapsule& capsule, const btVector3& motion, float& fraction,
                          btVector3& normal, btVector3& point) {
  const btVector3 start = capsule.center - box.center;
  float first = -1;
  btVector3 edgeCenter(0, 0, 0), edgeAxis(0, 0, 0);
  float edgeHalf = 0;
  for (int along = 0; along < 3; ++along) {
    const int b = (along + 1) % 3, c = (along + 2) % 3;
    for (float sideB : {-1.f, 1.f}) {
      for (float sideC : {-1.f, 1.f}) {
        const btVector3 center =
            box.slabs[b].normal * (box.slabs[b].half * sideB) + box.slabs[c].normal * (box.slabs[c].half * sideC);
        const float t = PointMeetsCapsule(start - center, motion, box.slabs[along].normal, box.slabs[along].half,
                                          capsule.radius);
        if (t >= 0 && (first < 0 || t < first)) {
          first = t;
          edgeCenter = center;
          edgeAxis = box.slabs[along].normal;
          edgeHalf = box.slabs[along].half;
        }
      }
    }
  }
  if (first < 0) return ExactAnswer::Miss;
  const btVector3 at = start + motion * first;
  const btVector3 onGrown =
      edgeCenter + edgeAxis * std::clamp(edgeAxis.dot(at - edgeCenter), -edgeHalf, edgeHalf);
  const btVector3 apart = at - onGrown;
  if (apart.length2() < 1e-12f) return ExactAnswer::Unknown;
  fraction = first;
  normal = apart.normalized();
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

// A cylinder at an angle to the capsule lies inside its box. Missing the box misses the cylinder,
// and a contact with the box at a point of the cylinder (on a cap, inside its rim) is the contact
// with the cylinder; anything else is the general routines' to answer.
struct TiltedCylinder {
  GrownBox box;
  btVector3 center;
  btVector3 axis;
  float radius;
  float half;
};

bool TiltCylinder(const btCollisionObject& body, const MotorCapsule& capsule, TiltedCylinder& cylinder) {
  if (body.getCollisionShape()->getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
  const auto& shape = static_cast<const btCylinderShape&>(*body.getCollisionShape());
  const int upAxis = shape.getUpAxis();
  cylinder.center = body.getWorldTransform().getOrigin();
  cylinder.axis = body.getWorldTransform().getBasis().getColumn(upAxis);
  cylinder.radius = shape.getRadius();
  cylinder.half = shape.getHalfExtentsWithMargin()[upAxis];
  btVector3 extents(cylinder.radius, cylinder.radius, cylinder.radius);
  extents[upAxis] = cylinder.half;
  GrowBox(body.getWorldTransform(), extents, capsule, cylinder.box);
  return true;
}

bool OnCylinder(const TiltedCylinder& cylinder, const btVector3& point) {
  const btVector3 offset = point - cylinder.center;
  const float along = offset.dot(cylinder.axis);
  return std::abs(along) <= cylinder.half + kOnFace &&
         (offset - cylinder.axis * along).length2() <= cylinder.radius * cylinder.radius;
}

ExactAnswer SweepTiltedCylinder(const TiltedCylinder& cylinder, const MotorCapsule& capsule, const btVector3& motion,
                                float& fraction, btVector3& normal, btVector3& point) {
  const ExactAnswer answer = SweepBox(cylinder.box, capsule, motion, fraction, normal, point);
  return answer == ExactAnswer::Hit && !OnCylinder(cylinder, point) ? ExactAnswer::Unknown : answer;
}

bool TiltedCylinderDistance(const TiltedCylinder& cylinder, const MotorCapsule& capsule, float farEnough,
                            float& distance, btVector3& normal, btVector3& point) {
  if (!BoxDistance(cylinder.box, capsule, distance, normal, point)) return false;
  // Beyond farEnough the box's distance is a bound the cylinder's can only exceed.
  return distance > farEnough || (distance >= 0 && OnCylinder(cylinder, point));
}

// A sphere or a capsule: a segment (half 0 for a sphere) rounded by a radius. Along the motor's
// axis the two sum to one capsule around a longer segment; at an angle, to a parallelogram rounded
// by both radii, whose sweep is the first of its two faces and four rounded edges.
struct Segment {
  btVector3 center;
  btVector3 axis;  // unit
  float half;
  float radius;
  bool parallel;  // along the motor's axis (a sphere is)
};

bool AsSegment(const btCollisionObject& body, const MotorCapsule& capsule, Segment& segment) {
  const btCollisionShape& shape = *body.getCollisionShape();
  segment.center = body.getWorldTransform().getOrigin();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    segment = Segment{segment.center, capsule.up, 0, static_cast<const btSphereShape&>(shape).getRadius(), true};
    return true;
  }
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& other = static_cast<const btCapsuleShape&>(shape);
  segment.axis = body.getWorldTransform().getBasis().getColumn(other.getUpAxis());
  segment.half = other.getHalfHeight();
  segment.radius = other.getRadius();
  segment.parallel = AlongUp(segment.axis, capsule.up);
  if (segment.parallel) segment.axis = capsule.up;
  return true;
}

// The nearest points of the motor's segment, centred at center, and the other one.
void NearestOnSegments(const Segment& other, const MotorCapsule& capsule, const btVector3& center,
                       btVector3& onCapsule, btVector3& onOther) {
  const btVector3& up = capsule.up;
  const btVector3 offset = center - other.center;
  if (other.parallel) {
    // Along one axis the nearest pair is not unique; the middle of the overlap is a stable choice.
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
    return;
  }
  // Parameters s along the motor's axis and u along the other's, each within its half length.
  const float b = up.dot(other.axis), d = up.dot(offset), e = other.axis.dot(offset);
  const float denominator = 1.f - b * b;  // not parallel: well away from zero
  float s = std::clamp((b * e - d) / denominator, -capsule.half, capsule.half);
  const float u = std::clamp(e + b * s, -other.half, other.half);
  s = std::clamp(b * u - d, -capsule.half, capsule.half);
  onCapsule = center + up * s;
  onOther = other.center + other.axis * u;
}

// First time the motor's centre comes within reach of the parallelogram other.center + a * u + b * v
// (|a|, |b| <= 1), u the other's half axis and v the motor's; negative when it never does.
float PointMeetsParallelogram(const Segment& other, const MotorCapsule& capsule, const btVector3& motion,
                              float reach) {
  const btVector3 start = capsule.center - other.center;
  const btVector3 u = other.axis * other.half, v = capsule.up * capsule.half;
  float first = -1;
  const auto keep = [&first](float t) {
    if (t >= 0 && t <= 1 && (first < 0 || t < first)) first = t;
  };
  const btVector3 face = u.cross(v).normalized();
  const float at = face.dot(start), rate = face.dot(motion);
  if (std::abs(at) > reach && at * rate < 0) {
    const float t = ((at > 0 ? reach : -reach) - at) / rate;
    const btVector3 foot = start + motion * t - face * (at > 0 ? reach : -reach);
    const float uu = u.length2(), uv = u.dot(v), vv = v.length2();
    const float fu = foot.dot(u), fv = foot.dot(v), determinant = uu * vv - uv * uv;
    const float alongU = (fu * vv - fv * uv) / determinant, alongV = (fv * uu - fu * uv) / determinant;
    if (std::abs(alongU) <= 1 && std::abs(alongV) <= 1) keep(t);
  }
  for (float side : {-1.f, 1.f}) {
    keep(PointMeetsCapsule(start - u * side, motion, capsule.up, capsule.half, reach));
    keep(PointMeetsCapsule(start - v * side, motion, other.axis, other.half, reach));
  }
  return first;
}

ExactAnswer SweepSegment(const Segment& other, const MotorCapsule& capsule, const btVector3& motion, float& fraction,
                         btVector3& normal, btVector3& point) {
  const float reach = capsule.radius + other.radius;
  btVector3 onCapsule, onOther;
  NearestOnSegments(other, capsule, capsule.center, onCapsule, onOther);
  if ((onCapsule - onOther).length2() <= reach * reach) return ExactAnswer::Unknown;  // touching already
  const float t =
      other.parallel || other.half == 0
          ? PointMeetsCapsule(capsule.center - other.center, motion, capsule.up, capsule.half + other.half, reach)
          : PointMeetsParallelogram(other, capsule, motion, reach);
  if (t < 0) return ExactAnswer::Miss;
  NearestOnSegments(other, capsule, capsule.center + motion * t, onCapsule, onOther);
  const btVector3 apart = onCapsule - onOther;
  if (apart.length2() < 1e-12f) return ExactAnswer::Unknown;
  fraction = t;
  normal = apart.normalized();
  point = onOther + normal * other.radius;
  return ExactAnswer::Hit;
}

bool SegmentDistance(const Segment& other, const MotorCapsule& capsule, float& distance, btVector3& normal,
                     btVector3& point) {
  btVector3 onCapsule, onOther;
  NearestOnSegments(other, capsule, capsule.center, onCapsule, onOther);
  const btVector3 apart = onCapsule - onOther;
  const float length = apart.length();
  if (length < kNoDirection) return false;  // the axes cross: no direction to push
  normal = apart / length;
  distance = length - capsule.radius - other.radius;
  point = onOther + normal * other.radius;
  return true;
}

ExactAnswer SweepOnce(const MotorCapsule& capsule, const btVector3& motion, const btCollisionObject& body,
                      float& fraction, btVector3& normal, btVector3& point) {
  GrownBox box;
  if (GrowBox(body, capsule, box)) return SweepBox(box, capsule, motion, fraction, normal, point);
  GrownCylinder cylinder;
  if (GrowCylinder(body, capsule, cylinder)) return SweepCylinder(cylinder, capsule, motion, fraction, normal, point);
  TiltedCylinder tilted;
  if (TiltCylinder(body, capsule, tilted)) return SweepTiltedCylinder(tilted, capsule, motion, fraction, normal, point);
  Segment segment;
  if (AsSegment(body, capsule, segment)) return SweepSegment(segment, capsule, motion, fraction, normal, point);
  return ExactAnswer::Unknown;
}

}  // namespace

bool DistanceExactly(const MotorCapsule& capsule, const btCollisionObject& body, float farEnough, float& distance,
                     btVector3& normal, btVector3& point) {
  GrownBox box;
  if (GrowBox(body, capsule, box)) return BoxDistance(box, capsule, distance, normal, point);
  GrownCylinder cylinder;
  if (GrowCylinder(body, capsule, cylinder)) return CylinderDistance(cylinder, capsule, distance, normal, point);
  TiltedCylinder tilted;
  if (TiltCylinder(body, capsule, tilted)) {
    return TiltedCylinderDistance(tilted, capsule, farEnough, distance, normal, point);
  }
  Segment segment;
  return AsSegment(body, capsule, segment) && SegmentDistance(segment, capsule, distance, normal, point);
}

ExactAnswer SweepExactly(const MotorCapsule& capsule, const btVector3& motion, const btCollisionObject& body,
                         float& fraction, btVector3& normal, btVector3& point) {
  const ExactAnswer answer = SweepOnce(capsule, motion, body, fraction, normal, point);
  if (answer != ExactAnswer::Unknown) return answer;
  // Touching already: blocked at once when moving in, free when moving away (the distance between
  // convex bodies only grows along a motion that starts it growing).
  float distance;
  if (!DistanceExactly(capsule, body, 0, distance, normal, point) || distance > 0) return ExactAnswer::Unknown;
  if (normal.dot(motion) >= 0) return ExactAnswer::Miss;
  fraction = 0;
  return ExactAnswer::Hit;
}

ExactAnswer RayExactly(const btVector3& from, const btVector3& to, const btCollisionObject& body, float& fraction,
                       btVector3& normal) {
  const btCollisionShape& shape = *body.getCollisionShape();
  const btTransform& pose = body.getWorldTransform();
  const btVector3 start = pose.invXform(from), motion = pose.getBasis().transpose() * (to - from);
  btVector3 extents;
  int roundAxis = -1;  // a cylinder's axis: round across it
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      extents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      break;
    case CYLINDER_SHAPE_PROXYTYPE: {
      const auto& cylinder = static_cast<const btCylinderShape&>(shape);
      roundAxis = cylinder.getUpAxis();
      extents = btVector3(cylinder.getRadius(), cylinder.getRadius(), cylinder.getRadius());
      extents[roundAxis] = cylinder.getHalfExtentsWithMargin()[roundAxis];
      break;
    }
    default:
      return ExactAnswer::Unknown;
  }
  float enter = -1e30f, exit = 1e30f;
  btVector3 enterNormal(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    if (roundAxis >= 0 && axis != roundAxis) continue;
    if (std::abs(motion[axis]) < 1e-9f) {
      if (std::abs(start[axis]) > extents[axis]) return ExactAnswer::Miss;
      continue;
    }
    float t1 = (-extents[axis] - start[axis]) / motion[axis], t2 = (extents[axis] - start[axis]) / motion[axis];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterNormal = btVector3(0, 0, 0);
      enterNormal[axis] = motion[axis] > 0 ? -1.f : 1.f;
    }
    exit = std::min(exit, t2);
  }
  if (roundAxis >= 0) {
    btVector3 startBeside = start, motionBeside = motion;
    startBeside[roundAxis] = motionBeside[roundAxis] = 0;
    const float a = motionBeside.length2(), b = startBeside.dot(motionBeside);
    const float c = startBeside.length2() - extents[(roundAxis + 1) % 3] * extents[(roundAxis + 1) % 3];
    if (a < 1e-12f) {
      if (c > 0) return ExactAnswer::Miss;
    } else {
      const float discriminant = b * b - a * c;
      if (discriminant < 0) return ExactAnswer::Miss;
      const float root = std::sqrt(discriminant);
      const float t1 = (-b - root) / a, t2 = (-b + root) / a;
      if (t1 > enter) {
        enter = t1;
        enterNormal = (startBeside + motionBeside * t1).normalized();
      }
      exit = std::min(exit, t2);
    }
  }
  if (enter > exit || exit < 0 || enter > 1) return ExactAnswer::Miss;
  if (enter < 0) return ExactAnswer::Unknown;  // from inside
  fraction = enter;
  normal = pose.getBasis() * enterNormal;
  return ExactAnswer::Hit;
}

}  // namespace qv
