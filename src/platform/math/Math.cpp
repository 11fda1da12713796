/*
 * Supplies the scalar, vector and quaternion helpers. Angles are in degrees, except that the
 * vector RotateTowards takes radians. Vector turning is built from FromToRotation and
 * SlerpUnclamped, with lengths handled apart from directions. Near-zero lengths are caught before
 * dividing, so such input gives a defined fallback instead of NaN.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace qv {

float Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// An empty range gives 0 instead of dividing by zero. Reversed ranges work: from 10 to 0, the
// value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
  return a == b ? 0.f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  // Rounding down makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
  // clamp catches rounding just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
  // -20. Exactly half a turn is reported as 180.
  float delta = Repeat(target - current, 360.f);
  return delta > 180.f ? delta - 360.f : delta;
}

// Zero counts as positive.
float Sign(float value) { return value >= 0.f ? 1.f : -1.f; }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, with a fixed floor for numbers near zero.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-7f);
}

float RoundHalfToEven(float value) { return std::nearbyint(value); }  // default mode rounds to even
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return static_cast<int>(RoundHalfToEven(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float Magnitude(Vec3 v) { return glm::length(v); }
float SqrMagnitude(Vec3 v) { return glm::dot(v, v); }

Vec3 Normalized(Vec3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

float Angle(Vec3 from, Vec3 to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.f, 1.f)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float unsignedAngle = Angle(from, to);
  // The sign is positive when the turn from one to the other is counterclockwise about the axis by
  // the right-hand rule.
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -unsignedAngle : unsignedAngle;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
  float sqrLength = SqrMagnitude(planeNormal);
  if (sqrLength < 1e-15f) return v;
  // Dividing by the squared length means the normal need not be unit length.
  return v - planeNormal * glm::dot(v, planeNormal) / sqrLength;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
  float sqrLength = SqrMagnitude(onNormal);
  if (sqrLength < 1e-15f) return Vec3(0);
  return onNormal * glm::dot(v, onNormal) / sqrLength;
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float sqrLength = SqrMagnitude(v);
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero check prevents a division by zero when maxDistance is negative.
  if (distance <= maxDistance || distance == 0.f) return target;
  return current + delta / distance * maxDistance;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  float lengthA = glm::length(a), lengthB = glm::length(b);
  // A vector this short has no usable direction, so the blend falls back to a straight line.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
  Vec3 direction = SlerpUnclamped(kIdentity, FromToRotation(a, b), t) * (a / lengthA);
  return direction * LerpUnclamped(lengthA, lengthB, t);
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
  float lengthCurrent = glm::length(current), lengthTarget = glm::length(target);
  float length = MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
  // Without two directions there is no angle to turn through, so the vector moves in a straight
  // line.
  if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  float angle = Angle(current, target) * kDegToRad;
  Vec3 from = current / lengthCurrent;
  if (angle < 1e-6f) return from * length;
  // The fraction of the turn is capped at the target: a limit of 0.5 on an angle of 2 gives 0.25.
  Quat turn = SlerpUnclamped(kIdentity, FromToRotation(current, target), std::min(1.f, maxRadians / angle));
  return turn * from * length;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quat Euler(float x, float y, float z) {
  // The rightmost factor applies first: z, then x, then y. EulerAngles depends on this order.
  return AngleAxis(y, axis::up) * AngleAxis(x, axis::right) * AngleAxis(z, axis::forward);
}

Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  float wrapped = Repeat(degrees, 360.f);
  // Values a hair under 360 come from rounding around zero and are reported as 0.
  return wrapped >= 360.f - 1e-4f ? 0.f : wrapped;
}

Vec3 EulerAngles(Quat q) {
  // Rotation matrix of yaw * pitch * roll; glm is column-major, so m[column][row].
  Mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column 2, row 1 of the matrix holds -sin(x); the clamp keeps rounding out of asin's undefined
  // range.
  float sinX = Clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX), y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: roll folds into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return kIdentity;
  Vec3 x = glm::cross(up, z);
  // The cross product vanishes when up is parallel to forward, so another axis that is not
  // parallel to z stands in.
  if (SqrMagnitude(x) < 1e-10f) x = glm::cross(std::abs(z.y) < 0.9f ? axis::up : axis::forward, z);
  x = glm::normalize(x);
  // Recomputed from z and x, so the given up need not be perpendicular to forward.
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3(0) || b == Vec3(0)) return kIdentity;
  float cosine = glm::dot(a, b);
  if (cosine < -0.999999f) {  // opposite: turn half a circle about any perpendicular axis
    Vec3 perpendicular = glm::cross(axis::right, a);
    if (SqrMagnitude(perpendicular) < 1e-6f) perpendicular = glm::cross(axis::up, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(perpendicular));
  }
  Vec3 c = glm::cross(a, b);
  // 1 + cosine and the cross product are in the ratio of the half angle's cosine and sine, so
  // normalizing gives the rotation. At 90 degrees both parts are 1, and w becomes about 0.707.
  return glm::normalize(Quat(1.f + cosine, c.x, c.y, c.z));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  if (glm::dot(a, b) < 0.f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(Quat a, Quat b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Angles below about 0.16 degrees read as exactly 0, which lets RotateTowards finish on its
  // target without dividing by zero.
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.f) return to;
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Quat Inverse(Quat q) { return glm::inverse(q); }

}  // namespace qv
