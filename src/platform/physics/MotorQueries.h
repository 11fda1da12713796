#pragma once
// Exact sweeps, distances and rays of the motor against the shapes courses are built from: boxes
// in any pose, spheres and capsules at any angle, and cylinders (exactly along the capsule's axis;
// at an angle, through the box around them).
// Each is a point against the other shape grown by the capsule's straight part and rounded by its
// radius, which has closed-form answers for faces, flat sides and rounded edges. The edges and
// corners of a box or cylinder met by a sweep, and shapes not listed, answer Unknown and go to
// Bullet's general convex routines. Internal to this folder.
#include <btBulletCollisionCommon.h>

namespace qv {

// The motor's capsule: its centre, unit axis, half its straight part and its radius.
struct MotorCapsule {
  btVector3 center;
  btVector3 up;
  float half;
  float radius;
};

enum class ExactAnswer { Miss, Hit, Unknown };

// The capsule moved by motion (fraction 0..1 of it) until it first touches the body; the normal
// points from the body towards the capsule, the point lies on the body. A capsule already touching
// is blocked at once (fraction 0) when moving in and misses when moving away.
ExactAnswer SweepExactly(const MotorCapsule& capsule, const btVector3& motion, const btCollisionObject& body,
                         float& fraction, btVector3& normal, btVector3& point);

// Signed distance from the capsule to the body (negative when they overlap), the normal from the
// body towards the capsule and the body's nearest point; false when there is no exact answer. A
// distance beyond farEnough may be a bound the true one exceeds, with no normal or point to use.
bool DistanceExactly(const MotorCapsule& capsule, const btCollisionObject& body, float farEnough, float& distance,
                     btVector3& normal, btVector3& point);

// A ray from..to (fraction 0..1 of it) against a box or a cylinder in any pose, from outside; the
// normal is the surface's where it enters.
ExactAnswer RayExactly(const btVector3& from, const btVector3& to, const btCollisionObject& body, float& fraction,
                       btVector3& normal);

}  // namespace qv
