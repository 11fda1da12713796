#pragma once
// Exact sweeps and distances of the motor's capsule against the shapes courses are built from:
// boxes in any pose, spheres, capsules and cylinders standing along the capsule's axis. Each is a
// point against the other shape grown by the capsule's straight part and rounded by its radius,
// which has closed-form answers for faces and flat sides; edges and corners of a sweep, and shapes
// not listed, answer Unknown and go to Bullet's general convex routines. Internal to this folder.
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
// or inside answers Unknown.
ExactAnswer SweepExactly(const MotorCapsule& capsule, const btVector3& motion, const btCollisionObject& body,
                         float& fraction, btVector3& normal, btVector3& point);

// Signed distance from the capsule to the body (negative when they overlap), the normal from the
// body towards the capsule and the body's nearest point; false when there is no exact answer.
bool DistanceExactly(const MotorCapsule& capsule, const btCollisionObject& body, float& distance, btVector3& normal,
                     btVector3& point);

}  // namespace qv
