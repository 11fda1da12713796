/*
 * Moves a capsule character through the physics world by sweeping it and sliding it along what it
 * hits, instead of leaving it to the solver. Simulate runs a step in fixed order: ride the ground,
 * ask the controller for rotation and velocity, gather nearby bodies, move, push out of overlaps,
 * probe for ground. The sweeps, rays and overlap tests share one candidate list, so it has to be
 * gathered first and reach far enough for them. The grounding and carrier pose stored at the end
 * of a step decide how the next one starts. The kinematic body in the world follows position_ and
 * rotation_, which CommitBody writes to it.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/MotorController.h"
#include "platform/physics/MotorQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qv {

namespace {

// Shorter moves count as finished, which also keeps Move and TryStepUp from dividing by a length
// near zero.
constexpr float kMinMove = 1e-5f;
// Edge probes start this far above a contact and this far beside it; wider than Bullet's box
// margin (0.04) so they land on the flat faces rather than the rounded edge.
constexpr float kEdgeProbeUp = 0.05f;
constexpr float kEdgeProbeSide = 0.08f;
// With a step height of 0 the edge probes still reach this far below the contact, enough to find
// the face beside it.
constexpr float kMinEdgeProbeDepth = 0.05f;
// A contact this close to the bottom sphere's line along the contact normal is a face contact.
constexpr float kFaceContactTolerance = 0.02f;

// Boxes that only touch count as overlapping, so this cheap filter does not drop a resting contact
// before the exact tests see it.
bool AabbOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
  return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() && maxA.y() >= minB.y() &&
         minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

// Exact bounds of a capsule around center along up; Bullet's are those of its box, and dearer.
void CapsuleBounds(const btVector3& center, const btVector3& up, float half, float radius, btVector3& min,
                   btVector3& max) {
  // A capsule is a segment widened by its radius, so each axis needs the segment's share plus the
  // radius. Upright with half 0.5 and radius 0.5 this gives 0.5, 1, 0.5.
  const btVector3 extent(std::abs(up.x()) * half + radius, std::abs(up.y()) * half + radius,
                         std::abs(up.z()) * half + radius);
  min = center - extent;
  max = center + extent;
}

// Keeps the part of a rotation that turns about the given unit axis and drops the tilt, by
// projecting the quaternion's imaginary part on the axis and normalising again.
Quat TwistAbout(Quat rotation, Vec3 axisDirection) {
  Vec3 imaginary(rotation.x, rotation.y, rotation.z);
  Vec3 along = axisDirection * glm::dot(imaginary, axisDirection);
  Quat twist(rotation.w, along.x, along.y, along.z);
  float length = glm::length(twist);
  // A half turn about a perpendicular axis leaves nothing to normalise: 180 degrees about x seen
  // from y has w 0 and no part along y. The twist is undefined there, so identity is returned.
  return length < 1e-6f ? kIdentity : twist / length;
}

// One body's ray hit (fraction 0..1 of from..to): exact for boxes and cylinders, Bullet's ray
// test for the rest.
bool RayHit(const btVector3& from, const btVector3& to, btCollisionObject& object, float& fraction,
            btVector3& normal) {
  switch (RayExactly(from, to, object, fraction, normal)) {
    case ExactAnswer::Hit:
      return true;
    case ExactAnswer::Miss:
      return false;
    case ExactAnswer::Unknown:
      break;
  }
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), &object, object.getCollisionShape(),
                                  object.getWorldTransform(), result);
  // On this path a miss leaves fraction and normal untouched, so callers may read them only after
  // true.
  if (!result.hasHit()) return false;
  fraction = result.m_closestHitFraction;
  normal = result.m_hitNormalWorld;
  return true;
}

// Deepest point between the motor capsule and one other body.
struct PairContact : btCollisionWorld::ContactResultCallback {
  // The threshold makes Bullet also report points that are close but not yet touching, which the
  // contact list needs for bodies within the contact offset.
  PairContact(const btCollisionObject* capsule, float threshold) : capsule(capsule) {
    m_closestDistanceThreshold = threshold;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float pointDistance = point.getDistance();
    // Distances are negative in an overlap, so keeping the smallest keeps the deepest point.
    if (found && pointDistance >= distance) return 0;
    found = true;
    distance = pointDistance;
    // Bullet may pass the pair in either order and its normal points from B to A. Flipping it when
    // the capsule is B makes the normal point at the capsule, and the position is taken on the
    // other body's surface.
    bool capsuleIsA = a->getCollisionObject() == capsule;
    normal = ToVec(capsuleIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    position = ToVec(capsuleIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
    return 0;
  }
  const btCollisionObject* capsule;
  bool found = false;
  float distance = 0;
  Vec3 normal{0};
  Vec3 position{0};
};

// Movers and moved kinematic or static bodies carry what stands on them. A dynamic body is pushed,
// not ridden, and another character is no platform: its run, and its respawn teleport, would carry
// the character on its head and throw it when it jumps off.
bool Carries(const PhysicsWorld& world, BodyId ground) {
  const BodyRecord* record = world.impl().Find(ground);
  return record && record->type != BodyType::Dynamic && !record->character;
}

}  // namespace

// A body near the capsule during one step. The object pointer is borrowed from the body's record,
// so the list is good only while those bodies live. The validity answer is cached for later
// queries of the same step.
struct CharacterMotor::Candidate {
  btRigidBody* object;
  BodyId id;
  btVector3 aabbMin;
  btVector3 aabbMax;
  int validity;  // -1 not asked yet, 0 ignored, 1 collides
};

// One touching or nearly touching body found by ResolveOverlaps. The list is rebuilt on each pass,
// and ReportDiscreteCollisions reads what the last pass left.
struct CharacterMotor::Contact {
  BodyId body;
  Vec3 normal;  // from the other body towards the capsule
  Vec3 point;
  float distance;  // negative when overlapping
};

// The nearest blocking contact of a sweep. The distance is measured along the sweep from its
// start, in world units rather than as a fraction.
struct CharacterMotor::Hit {
  BodyId body;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

// The body is created last because CreateBody reads the settings and pose set above. Interpolation
// starts at the same pose, so there is nothing to glide from before the first step.
CharacterMotor::CharacterMotor(PhysicsWorld& world, const MotorSettings& settings, Vec3 position, Quat rotation,
                               uintptr_t userData)
    : world_(world),
      settings_(settings),
      position_(position),
      rotation_(glm::normalize(rotation)),
      initialPosition_(position),
      initialRotation_(rotation_),
      interpolationStartPosition_(position),
      interpolationStartRotation_(rotation_) {
  body_ = CreateBody(userData);
  world_.AddMotor(*this);
}

// Uses the world to unregister the motor and destroy the body, so the world must outlive the
// motor.
CharacterMotor::~CharacterMotor() {
  world_.RemoveMotor(*this);
  world_.DestroyBody(body_);
}

// Builds the kinematic capsule from the current settings and pose. The body sits at the capsule's
// centre, not at position_. The character mark is what makes Carries refuse it as a platform, and
// enabled_ is applied again so that a capsule rebuilt while disabled stays disabled.
BodyId CharacterMotor::CreateBody(uintptr_t userData) {
  BodyDesc desc;
  desc.shape = ColliderShape::Capsule(settings_.capsuleRadius, settings_.capsuleHeight);
  desc.type = BodyType::Kinematic;
  desc.position = CapsuleCenter(position_);
  desc.rotation = rotation_;
  desc.layer = settings_.layer;
  desc.userData = userData;
  BodyId body = world_.CreateBody(desc);
  world_.impl().Find(body)->character = true;
  world_.SetEnabled(body, enabled_);
  return body;
}

// Replaces the body with one of the new shape, so its id changes and an id kept from before the
// call goes stale.
void CharacterMotor::SetCapsuleDimensions(float radius, float height, float yOffset) {
  settings_.capsuleRadius = radius;
  // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 becomes height 1, a
  // sphere.
  settings_.capsuleHeight = std::max(height, 2.f * radius);
  settings_.capsuleYOffset = yOffset;
  // Has to be read before the old body is destroyed, as the new one takes it over.
  uintptr_t userData = world_.UserData(body_);
  world_.DestroyBody(body_);
  body_ = CreateBody(userData);
}

void CharacterMotor::SetEnabled(bool enabled) {
  enabled_ = enabled;
  world_.SetEnabled(body_, enabled);
}

// Teleports without sweeping, so the new place may overlap something until the next step resolves
// it. Without the bypass flag, the interpolated position glides from the start of the step to the
// new place.
void CharacterMotor::SetPosition(Vec3 position, bool bypassInterpolation) {
  position_ = position;
  // A teleport from a step callback (a respawn) is where the rest of that step starts from.
  initialPosition_ = position;
  if (bypassInterpolation) interpolationStartPosition_ = position;
  // Otherwise the next step would carry the character by its offset from a platform it has left.
  // It also retires the remembered ground face, which is used only while the carrier is the same
  // body.
  carrierBody_ = {};
  CommitBody();
}

void CharacterMotor::SetRotation(Quat rotation, bool bypassInterpolation) {
  rotation_ = glm::normalize(rotation);
  if (bypassInterpolation) interpolationStartRotation_ = rotation_;
  CommitBody();
}

void CharacterMotor::SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation) {
  SetRotation(rotation, bypassInterpolation);
  SetPosition(position, bypassInterpolation);
}

// Makes up point away from the centre from now on. An empty value stops that and leaves the
// rotation as it last was.
void CharacterMotor::SetUpCentre(std::optional<Vec3> centre) {
  upCentre_ = centre;
  KeepUprightFromCentre();
  CommitBody();
}

// Applies the shortest turn from the present up to the direction away from the centre on top of
// the rotation, so the heading changes no more than the tilt requires.
void CharacterMotor::KeepUprightFromCentre() {
  if (!upCentre_) return;
  Vec3 away = position_ - *upCentre_;
  // Within 0.0001 of the centre there is no usable direction, so the old rotation stays.
  if (SqrMagnitude(away) < 1e-8f) return;
  rotation_ = glm::normalize(FromToRotation(CharacterUp(), Normalized(away)) * rotation_);
}

// The flag is cleared by Simulate after the ground probe, while the timer runs down by each step's
// time. A shorter request does not cut a longer one: 0.05 asked with 0.1 left keeps 0.1.
void CharacterMotor::ForceUnground(float seconds) {
  ungroundRequested_ = true;
  ungroundTimeLeft_ = std::max(ungroundTimeLeft_, seconds);
}

// Tilts a direction onto a surface while keeping its heading seen from above, which a plain
// projection would bend sideways on a slope. With up (0, 1, 0), direction (0, 0, 1) on normal (0,
// 0.8, -0.6) gives (0, 0.6, 0.8). A direction parallel to up has no heading and gives zero.
Vec3 CharacterMotor::GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const {
  Vec3 right = glm::cross(direction, CharacterUp());
  return Normalized(glm::cross(surfaceNormal, right));
}

// Alpha 0 is the position at the start of the last step and 1 the current one.
Vec3 CharacterMotor::InterpolatedPosition(float alpha) const {
  return Lerp(interpolationStartPosition_, position_, alpha);
}

Quat CharacterMotor::InterpolatedRotation(float alpha) const {
  return Slerp(interpolationStartRotation_, rotation_, alpha);
}

// Writes the pose to the physics body, adding the offset from position_ to the capsule's centre.
// Does nothing if the body no longer exists.
void CharacterMotor::CommitBody() {
  if (BodyRecord* record = world_.impl().Find(body_)) {
    world_.impl().Move(*record, CapsuleCenter(position_), rotation_);
  }
}

// Runs one step. deltaTime must be above zero because CarryByGround divides by it. A disabled
// motor, or one whose body is gone, returns before any callback.
void CharacterMotor::Simulate(float deltaTime) {
  if (!enabled_ || !world_.IsAlive(body_)) return;
  initialPosition_ = position_;
  initialRotation_ = rotation_;
  interpolationStartPosition_ = position_;
  interpolationStartRotation_ = rotation_;

  if (controller_) controller_->BeforeCharacterUpdate(deltaTime);
  // Riding comes before the rotation and velocity callbacks, so the controller decides from where
  // the platform has already taken the character.
  CarryByGround(deltaTime);
  KeepUprightFromCentre();
  if (controller_) {
    controller_->UpdateRotation(rotation_, deltaTime);
    // The controller edits the rotation in place, so its length is restored before the upright
    // correction and the sweeps use it.
    rotation_ = glm::normalize(rotation_);
    KeepUprightFromCentre();
    controller_->UpdateVelocity(velocity_, deltaTime);
  }

  // Read after UpdateVelocity, so a jump that asks to leave the ground there takes effect in this
  // step. Move and ProbeGround then share the same answer.
  bool unground = MustUnground();
  // The face found by the last probe may stand in for its body only if that body is still the
  // carrier and has exactly the recorded pose. The slightest movement sends this step back to the
  // full tests.
  groundPlaneActive_ = groundPlaneKnown_ && carrierBody_ == groundPlaneBody_ &&
                       world_.Position(groundPlaneBody_) == carrierPosition_ &&
                       world_.Rotation(groundPlaneBody_) == carrierRotation_;
  Vec3 displacement = velocity_ * deltaTime;
  GatherCandidates(displacement);
  Move(displacement, grounding_.isStableOnGround && !unground);
  // Comes after the move because sweeps ignore contacts the capsule is leaving and do not undo an
  // overlap, such as one made by a mover that entered the capsule.
  ResolveOverlaps();
  KeepUprightFromCentre();
  // Saved before ProbeGround overwrites it: the probe needs it to choose how far to snap and to
  // recognise a landing.
  lastGrounding_ = grounding_;
  ProbeGround(unground);
  ReportDiscreteCollisions();

  ungroundRequested_ = false;
  ungroundTimeLeft_ = std::max(0.f, ungroundTimeLeft_ - deltaTime);
  if (controller_) {
    controller_->PostGroundingUpdate(deltaTime);
    controller_->AfterCharacterUpdate(deltaTime);
  }
  // Comes last so that changes made by the callbacks above reach the body too.
  CommitBody();
}

// Moves the character with the body it stood on at the end of the last step, by comparing that
// body's pose now with the recorded one. The resulting velocity is kept apart from velocity_ and
// is added to it only when the character leaves the carrier.
void CharacterMotor::CarryByGround(float deltaTime) {
  Vec3 lastCarrierVelocity = carrierVelocity_;
  carrierVelocity_ = Vec3(0);
  if (!carrierBody_.IsValid()) return;
  const BodyRecord* record = world_.impl().Find(carrierBody_);
  if (!record || !record->enabled) {
    carrierBody_ = {};
    return;
  }
  if (record->placements != carrierPlacements_) {
    // Put somewhere else (a belt slat back at the belt's start): that jump is no motion to ride or
    // be thrown by. A character that leaves it keeps the motion it had before.
    carrierVelocity_ = lastCarrierVelocity;
    return;
  }
  Vec3 carrierPosition = world_.Position(carrierBody_);
  Quat carrierRotation = world_.Rotation(carrierBody_);
  Quat delta = glm::normalize(carrierRotation * Inverse(carrierRotation_));
  // Turning the offset as well as shifting it makes a turntable carry its rider around. A quarter
  // turn about y at the origin takes (1, 0, 0) to (0, 0, -1).
  Vec3 carried = carrierPosition + delta * (position_ - carrierPosition_);
  // Taken from the whole displacement, turning included: carried 0.1 in a step of 0.02 seconds is
  // a speed of 5.
  carrierVelocity_ = (carried - position_) / deltaTime;
  position_ = carried;
  // Only the turn about the character's up: a tilting plank must not tip the character over.
  rotation_ = glm::normalize(TwistAbout(delta, CharacterUp()) * rotation_);
}

// Collects the solid bodies the capsule could meet during this step with a single broadphase
// query. Later tests look at nothing else, so a test that reaches further needs a larger reach
// here.
void CharacterMotor::GatherCandidates(Vec3 displacement) {
  PhysicsWorld::Impl& impl = world_.impl();
  BodyRecord* self = impl.Find(body_);
  btVector3 min, max;
  CapsuleBounds(ToBt(CapsuleCenter(position_)), ToBt(CharacterUp()), HalfSegment(), settings_.capsuleRadius, min, max);
  // Covers the move, then the larger of a step and the ground snap, then the skins and side
  // probes. A move of 0.1 with step 0.3, radius 0.5 and offset 0.01 gives 0.1 + 0.5 + 0.04 + 0.08
  // = 0.72.
  float reach = Magnitude(displacement) + std::max(settings_.maxStepHeight, settings_.capsuleRadius) +
                4.f * settings_.contactOffset + kEdgeProbeSide;
  min -= btVector3(reach, reach, reach);
  max += btVector3(reach, reach, reach);

  struct Collector : btBroadphaseAabbCallback {
    Collector(const PhysicsWorld::Impl& impl, const LayerMatrix& layers, const btCollisionObject* self, int layer,
              std::vector<Candidate>& out)
        : impl(impl), layers(layers), self(self), layer(layer), out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // The user index is the body's place in impl.bodies; a negative one belongs to no record and
      // must not be used to look one up.
      int index = object->getUserIndex();
      if (object == self || index < 0) return true;
      const BodyRecord& record = impl.bodies[index];
      if (record.trigger || !layers.Collide(layer, record.layer)) return true;
      out.push_back(Candidate{record.object.get(), BodyId{static_cast<uint32_t>(index), record.generation},
                              proxy->m_aabbMin, proxy->m_aabbMax, -1});
      return true;
    }
    const PhysicsWorld::Impl& impl;
    const LayerMatrix& layers;
    const btCollisionObject* self;
    int layer;
    std::vector<Candidate>& out;
  };

  candidates_.clear();
  Collector collector(impl, world_.layers(), self->object.get(), self->layer, candidates_);
  impl.broadphase.aabbTest(min, max, collector);
  // The broadphase returns bodies in an order that depends on its tree. Sorting makes equal
  // distances in Sweep, where the first wins, and the order of pushes repeatable.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.id.index < b.id.index; });
}

// Asks the controller at most once per body and gather. The queries call this after their
// geometric tests, so it is asked only about bodies that matter. Without a controller every
// candidate collides.
bool CharacterMotor::IsValid(Candidate& candidate) {
  if (candidate.validity < 0) {
    candidate.validity = !controller_ || controller_->IsColliderValidForCollisions(candidate.id) ? 1 : 0;
  }
  return candidate.validity == 1;
}

// Finds the nearest candidate that blocks the capsule on a straight path. The direction must have
// unit length for hit.distance to be in world units, and hit is left untouched when the result is
// false.
bool CharacterMotor::Sweep(Vec3 from, Vec3 direction, float distance, Hit& hit, BodyId excluded) {
  BodyRecord* self = world_.impl().Find(body_);
  auto* shape = static_cast<btConvexShape*>(self->shape.get());
  btTransform start = ToBt(CapsuleCenter(from), rotation_);
  btTransform end = ToBt(CapsuleCenter(from + direction * distance), rotation_);
  const MotorCapsule capsule{start.getOrigin(), ToBt(CharacterUp()), HalfSegment(), settings_.capsuleRadius};
  btVector3 min, max, endMin, endMax;
  CapsuleBounds(start.getOrigin(), capsule.up, capsule.half, capsule.radius, min, max);
  CapsuleBounds(end.getOrigin(), capsule.up, capsule.half, capsule.radius, endMin, endMax);
  // The capsule does not turn on the way, so the box around its start and end bounds contains the
  // whole path.
  min.setMin(endMin);
  max.setMax(endMax);

  // The remembered face belongs to a convex body, which lies wholly behind that plane. A capsule
  // in front of it, moving along it or away, cannot hit that body, so its test is skipped.
  bool clearOfGroundPlane =
      groundPlaneActive_ && glm::dot(direction, groundPlaneNormal_) >= 0 && GroundPlaneGap(from) >= 0;
  bool found = false;
  for (Candidate& candidate : candidates_) {
    if (!AabbOverlap(min, max, candidate.aabbMin, candidate.aabbMax)) continue;
    if (candidate.id == excluded || (clearOfGroundPlane && candidate.id == groundPlaneBody_)) continue;
    float fraction = 0;
    btVector3 hitNormal(0, 0, 0), hitPoint(0, 0, 0);
    const ExactAnswer exact =
        SweepExactly(capsule, end.getOrigin() - start.getOrigin(), *candidate.object, fraction, hitNormal, hitPoint);
    if (exact == ExactAnswer::Miss) continue;
    if (exact == ExactAnswer::Unknown) {
      btCollisionWorld::ClosestConvexResultCallback result(start.getOrigin(), end.getOrigin());
      btCollisionWorld::objectQuerySingle(shape, start, end, candidate.object, candidate.object->getCollisionShape(),
                                          candidate.object->getWorldTransform(), result, 0);
      if (!result.hasHit()) continue;
      fraction = result.m_closestHitFraction;
      hitNormal = result.m_hitNormalWorld;
      hitPoint = result.m_hitPointWorld;
    }
    Vec3 normal = Normalized(ToVec(hitNormal));
    // Contacts the capsule moves away from (it starts touching them) do not block.
    if (glm::dot(normal, direction) >= 0) continue;
    float hitDistance = fraction * distance;
    if (found && hitDistance >= hit.distance) continue;
    if (!IsValid(candidate)) continue;
    found = true;
    hit = Hit{candidate.id, ToVec(hitPoint), normal, hitDistance};
  }
  return found;
}

// Casts a ray at the gathered bodies only and returns the normal of the nearest valid hit. The
// normal is written only when something is hit.
bool CharacterMotor::RaycastCandidates(Vec3 from, Vec3 direction, float distance, Vec3& normal) {
  btVector3 start = ToBt(from), end = ToBt(from + direction * distance);
  btVector3 min = start, max = start;
  min.setMin(end);
  max.setMax(end);
  // Starts beyond the longest possible fraction of 1, so a hit at the very end of the ray counts
  // and an unchanged value means none.
  float nearest = 2.f;
  for (Candidate& candidate : candidates_) {
    if (!AabbOverlap(min, max, candidate.aabbMin, candidate.aabbMax)) continue;
    float fraction;
    btVector3 hitNormal;
    if (!RayHit(start, end, *candidate.object, fraction, hitNormal) || fraction >= nearest || !IsValid(candidate)) {
      continue;
    }
    nearest = fraction;
    normal = Normalized(ToVec(hitNormal));
  }
  return nearest <= 1.f;
}

// Decides whether the capsule can stand on a contact. The slope is judged first; at an edge, two
// downward rays then look at the faces on either side, because the contact normal there describes
// the round cap rather than the ground.
HitStabilityReport CharacterMotor::EvaluateHitStability(const Hit& hit, Vec3 atPosition) const {
  HitStabilityReport report;
  Vec3 up = CharacterUp();
  // The small slack lets a slope of exactly the limit pass despite rounding: for 60 degrees the
  // bound is 0.4999 instead of 0.5.
  float minUpDot = std::cos(settings_.maxStableSlopeAngle * kDegToRad) - 1e-4f;
  auto stableNormal = [&](Vec3 normal) { return glm::dot(normal, up) >= minUpDot; };
  report.isStable = stableNormal(hit.normal);
  // Both normals start as the contact normal. ProbeGround relies on that equality to recognise a
  // plain face.
  report.innerNormal = report.outerNormal = hit.normal;
  if (!settings_.ledgeHandling) return report;

  // Height of the lower cap's centre above position_. Offset 1, height 2 and radius 0.5 give 1 -
  // (1 - 0.5) = 0.5.
  float bottomSphereHeight = settings_.capsuleYOffset - (settings_.capsuleHeight * 0.5f - settings_.capsuleRadius);
  Vec3 bottomSphere = atPosition + up * bottomSphereHeight;
  // Only contacts under the bottom sphere's centre can be ground edges.
  if (glm::dot(hit.point - bottomSphere, up) > 0) return report;
  // A face touches the sphere straight along its normal, wherever along that line the sphere was.
  if (Magnitude(ProjectOnPlane(hit.point - bottomSphere, hit.normal)) < kFaceContactTolerance) {
    report.foundInnerNormal = report.foundOuterNormal = true;
    return report;
  }

  Vec3 lateral = ProjectOnPlane(hit.point - atPosition, up);
  float distanceFromAxis = Magnitude(lateral);
  // Horizontal direction from the capsule's axis to the contact. Right under the axis there is
  // none, so the side the contact normal comes from is used.
  Vec3 towardsEdge =
      distanceFromAxis > 1e-4f ? lateral / distanceFromAxis : Normalized(ProjectOnPlane(-hit.normal, up));
  // The rays start above the contact and end a step height below it, so a lower floor counts as
  // ground only if the character could step to it. With step 0.3, a floor 0.5 below is not found
  // and that side is empty.
  float probeDepth = kEdgeProbeUp + std::max(settings_.maxStepHeight, kMinEdgeProbeDepth);
  Vec3 probeTop = hit.point + up * kEdgeProbeUp;
  // The cast is needed because the ray test caches validity answers in the candidate list; it does
  // not touch the pose or velocity.
  auto* self = const_cast<CharacterMotor*>(this);
  Vec3 innerNormal, outerNormal;
  report.foundInnerNormal =
      self->RaycastCandidates(probeTop - towardsEdge * kEdgeProbeSide, -up, probeDepth, innerNormal);
  report.foundOuterNormal =
      self->RaycastCandidates(probeTop + towardsEdge * kEdgeProbeSide, -up, probeDepth, outerNormal);
  if (report.foundInnerNormal) report.innerNormal = innerNormal;
  if (report.foundOuterNormal) report.outerNormal = outerNormal;
  bool innerStable = report.foundInnerNormal && stableNormal(innerNormal);
  bool outerStable = report.foundOuterNormal && stableNormal(outerNormal);

  // A ledge has standable ground on exactly one side. Two good sides are a ridge or seam, two bad
  // ones simply no ground.
  report.ledgeDetected = innerStable != outerStable;
  if (report.ledgeDetected) {
    report.isOnEmptySideOfLedge = !innerStable;
    report.distanceFromLedge = distanceFromAxis;
    // The inner ray falls on the axis side of the contact. If that side is stable the drop lies
    // outwards; if not, the axis already hangs over the drop and the ledge is outwards.
    Vec3 towardsEmptySide = innerStable ? towardsEdge : -towardsEdge;
    report.isMovingTowardsEmptySideOfLedge = glm::dot(velocity_, towardsEmptySide) > 0;
  }
  bool beyondLedge = report.isOnEmptySideOfLedge && distanceFromAxis > settings_.maxStableDistanceFromLedge;
  // The rounded bottom meets an edge with a tilted normal; the faces around it decide.
  if (!report.isStable && (innerStable || outerStable)) report.isStable = true;
  // Must follow the line above, so that hanging too far past an edge overrules the stable face
  // beside it.
  if (beyondLedge) report.isStable = false;
  return report;
}

// Hands the report to the controller, which may overrule it. Callers therefore read isStable after
// this call, not before.
void CharacterMotor::ReportStability(const Hit& hit, Vec3 atPosition, HitStabilityReport& report) {
  if (controller_)
    controller_->ProcessHitStabilityReport(hit.body, hit.normal, hit.point, atPosition, rotation_, report);
}

// Spends the displacement in sweeps: advance to the hit, then step up, follow the slope or slide
// with what is left. Motion still left after the last iteration is dropped.
void CharacterMotor::Move(Vec3 displacement, bool grounded) {
  Vec3 up = CharacterUp();
  Vec3 remaining = displacement;
  Vec3 previousObstruction{0};
  bool hasPreviousObstruction = false;
  for (int iteration = 0; iteration < settings_.maxMovementIterations; ++iteration) {
    float length = Magnitude(remaining);
    if (length < kMinMove) break;
    Vec3 direction = remaining / length;
    Hit hit;
    // Sweeping one contact offset further finds obstacles the capsule would otherwise end up
    // closer to than that gap.
    if (!Sweep(position_, direction, length + settings_.contactOffset, hit)) {
      position_ += remaining;
      break;
    }
    // Stops one offset short of the hit. Hit at 0.25 with offset 0.01 and length 1 travels 0.24
    // and leaves 0.76; a hit nearer than the offset gives 0, not a move backwards.
    float travel = std::clamp(hit.distance - settings_.contactOffset, 0.f, length);
    position_ += direction * travel;
    remaining = direction * (length - travel);

    HitStabilityReport report = EvaluateHitStability(hit, position_);
    ReportStability(hit, position_, report);
    if (controller_) controller_->OnMovementHit(hit.body, hit.normal, hit.point, report);

    if (grounded && !report.isStable && settings_.maxStepHeight > 0 && TryStepUp(hit, remaining)) continue;

    Vec3 obstruction = hit.normal;
    if (grounded && report.isStable) {
      // Onto another walkable surface: keep the speed, follow the new slope.
      remaining = GetDirectionTangentToSurface(remaining, obstruction) * Magnitude(remaining);
      velocity_ = GetDirectionTangentToSurface(velocity_, obstruction) * Magnitude(velocity_);
      continue;
    }
    if (grounded) {
      // Steep surfaces are walls to a grounded character, or it would climb them.
      Vec3 flat = Normalized(ProjectOnPlane(obstruction, up));
      // A surface straight overhead or below has no horizontal part, so its own normal is kept.
      if (SqrMagnitude(flat) > 0) obstruction = flat;
    }
    auto slide = [&](Vec3 vector) {
      Vec3 projected = ProjectOnPlane(vector, obstruction);
      // Sliding off one surface must not lead back into the one before, so the motion is limited
      // to the line where they meet. Between walls with normals (-1, 0, 0) and (0, 0, -1) that
      // line is vertical, and horizontal motion stops.
      if (hasPreviousObstruction && glm::dot(projected, previousObstruction) < 0) {
        Vec3 crease = Normalized(glm::cross(previousObstruction, obstruction));
        projected = crease * glm::dot(vector, crease);
      }
      return projected;
    };
    remaining = slide(remaining);
    // Velocity that already leads away from the surface is left alone.
    if (glm::dot(velocity_, obstruction) < 0) velocity_ = slide(velocity_);
    previousObstruction = obstruction;
    hasPreviousObstruction = true;
  }
}

// Tries to climb an obstacle by three sweeps: up, forward, then down onto its top. position_ and
// remaining change only on success, so after false the caller can treat the obstacle as a wall.
bool CharacterMotor::TryStepUp(const Hit& obstruction, Vec3& remaining) {
  Vec3 up = CharacterUp();
  float footHeight = glm::dot(obstruction.point - position_, up);
  if (footHeight > settings_.maxStepHeight + settings_.contactOffset) return false;
  Vec3 horizontal = ProjectOnPlane(remaining, up);
  float forward = Magnitude(horizontal);
  // The move may be used up just as the capsule reaches the step. A nudge of two offsets into the
  // obstacle still lets the climb be tested; an obstacle with no horizontal normal gives none and
  // is refused.
  if (forward < kMinMove) {
    horizontal = -Normalized(ProjectOnPlane(obstruction.normal, up)) * (2.f * settings_.contactOffset);
    forward = Magnitude(horizontal);
    if (forward < kMinMove) return false;
  }
  Vec3 direction = horizontal / forward;
  float skin = settings_.contactOffset;

  Hit hit;
  float rise = settings_.maxStepHeight + skin;
  // A low ceiling shortens the rise, and the lower lift may still be enough for a small step.
  if (Sweep(position_, up, rise + skin, hit)) rise = std::max(hit.distance - skin, 0.f);
  if (rise < skin) return false;
  Vec3 raised = position_ + up * rise;

  float advance = forward;
  if (Sweep(raised, direction, forward + skin, hit)) advance = std::max(hit.distance - skin, 0.f);
  // Without real progress at the raised height the obstacle is a wall. A forward move shorter than
  // the skin must be possible in full.
  if (advance < std::min(forward, skin)) return false;
  Vec3 over = raised + direction * advance;

  if (!Sweep(over, -up, rise + 2.f * skin, hit)) return false;
  Vec3 landed = over - up * std::max(hit.distance - skin, 0.f);
  float gain = glm::dot(landed - position_, up);
  // A gain within the skin means the capsule came back down on the same floor. With step 0.3 and
  // skin 0.01, a gain of 0.2 is accepted while 0.005 and 0.32 are refused.
  if (gain <= skin || gain > settings_.maxStepHeight + skin) return false;
  HitStabilityReport report = EvaluateHitStability(hit, landed);
  if (!report.isStable) return false;
  report.validStepDetected = true;
  ReportStability(hit, landed, report);
  // Checked again because the controller has just been given the report and can veto the step.
  if (!report.isStable) return false;

  position_ = landed;
  remaining = direction * (forward - advance);
  return true;
}

// Pushes the capsule out of what it overlaps, measuring again after each pass because one push can
// cause another overlap. The contacts it leaves include bodies merely within two contact offsets.
void CharacterMotor::ResolveOverlaps() {
  PhysicsWorld::Impl& impl = world_.impl();
  BodyRecord* self = impl.Find(body_);
  btRigidBody* capsule = self->object.get();
  float threshold = 2.f * settings_.contactOffset;
  btVector3 up = ToBt(CharacterUp());
  float halfSegment = settings_.capsuleHeight * 0.5f - settings_.capsuleRadius;
  int iterations = std::max(settings_.maxDecollisionIterations, 1);
  for (int iteration = 0; iteration < iterations; ++iteration) {
    // Squeezed between a moving body and the static world, the static world wins: the last pass
    // only leaves static geometry.
    bool staticOnly = iterations > 1 && iteration == iterations - 1;
    btTransform pose = ToBt(CapsuleCenter(position_), rotation_);
    // The pair test reads the pose from the collision object itself, so it has to follow position_
    // on each pass.
    capsule->setWorldTransform(pose);
    btVector3 min, max;
    CapsuleBounds(pose.getOrigin(), up, halfSegment, settings_.capsuleRadius, min, max);
    min -= btVector3(threshold, threshold, threshold);
    max += btVector3(threshold, threshold, threshold);
    contacts_.clear();
    for (Candidate& candidate : candidates_) {
      if (!AabbOverlap(min, max, candidate.aabbMin, candidate.aabbMax)) continue;
      if (groundPlaneActive_ && candidate.id == groundPlaneBody_) {
        float gap = GroundPlaneGap(position_);
        // In front of the known face the gap is plain arithmetic. A negative gap falls through to
        // the full test, because the deepest point may then lie on another face.
        if (gap >= 0) {
          if (gap <= threshold && IsValid(candidate)) {
            contacts_.push_back(Contact{candidate.id, groundPlaneNormal_, groundPlanePoint_, gap});
          }
          continue;
        }
      }
      float distance;
      btVector3 normal, point;
      if (DistanceExactly(MotorCapsule{pose.getOrigin(), up, halfSegment, settings_.capsuleRadius}, *candidate.object,
                          threshold, distance, normal, point)) {
        if (distance <= threshold && IsValid(candidate)) {
          contacts_.push_back(Contact{candidate.id, ToVec(normal), ToVec(point), distance});
        }
        continue;
      }
      PairContact result(capsule, threshold);
      impl.world.contactPairTest(capsule, candidate.object, result);
      if (!result.found || !IsValid(candidate)) continue;
      contacts_.push_back(Contact{candidate.id, result.normal, result.position, result.distance});
    }
    bool pushed = false;
    for (const Contact& contact : contacts_) {
      if (contact.distance >= 0 || (staticOnly && world_.Type(contact.body) != BodyType::Static)) continue;
      // Goes slightly past the surface so that rounding does not leave an overlap: depth 0.05 with
      // offset 0.01 moves 0.051.
      position_ += contact.normal * (-contact.distance + 0.1f * settings_.contactOffset);
      pushed = true;
    }
    if (!pushed) break;
  }
}

// Looks for ground below, settles the capsule on it and records the grounding and carrier for the
// next step. When ungrounding is forced the search is skipped and the empty report makes the
// character airborne.
void CharacterMotor::ProbeGround(bool unground) {
  GroundingReport ground;
  Vec3 up = CharacterUp();
  float skin = settings_.contactOffset;
  groundPlaneKnown_ = false;
  if (!unground) {
    bool wasStable = lastGrounding_.isStableOnGround && !lastGrounding_.snappingPrevented;
    // A character that stood on ground is held to it over dips and down steps. One in the air
    // looks only two skins down, so it is not pulled to the floor before it lands.
    float reach = wasStable ? std::max(settings_.capsuleRadius, settings_.maxStepHeight) : 2.f * skin;
    Hit hit;
    // Starting a skin higher keeps the sweep from beginning in contact with the ground; the next
    // line takes that skin off again.
    if (ProbeSweep(position_ + up * skin, -up, reach + 2.f * skin, hit)) {
      float gap = hit.distance - skin;
      HitStabilityReport report = EvaluateHitStability(hit, position_);
      ReportStability(hit, position_, report);
      // Running off a ledge fast enough should launch the character, so it is not pulled down to
      // the lower ground.
      bool snappingPrevented = report.isStable && settings_.ledgeHandling && report.ledgeDetected &&
                               report.isMovingTowardsEmptySideOfLedge &&
                               Magnitude(velocity_) > settings_.maxVelocityForLedgeSnap;
      bool touching = gap <= 2.f * skin + 1e-4f;
      if (report.isStable && !snappingPrevented) {
        // Leaves a gap of exactly one skin: with skin 0.01, a gap of 0.05 moves down 0.04 and a
        // gap of 0 moves up 0.01.
        position_ -= up * (gap - skin);
        touching = true;
      }
      const BodyRecord* groundRecord = world_.impl().Find(hit.body);
      // Only a flat contact on a static, convex body can be reduced to a plane in the next step.
      // Differing normals mean an edge, and a concave shape may rise in front of the plane.
      groundPlaneKnown_ = touching && report.isStable && report.innerNormal == hit.normal &&
                          report.outerNormal == hit.normal && groundRecord && groundRecord->type == BodyType::Static &&
                          groundRecord->shape->isConvex();
      groundPlaneBody_ = hit.body;
      groundPlanePoint_ = hit.point;
      groundPlaneNormal_ = hit.normal;
      if (touching) {
        ground.foundAnyGround = true;
        ground.isStableOnGround = report.isStable;
        ground.snappingPrevented = snappingPrevented;
        ground.groundNormal = hit.normal;
        ground.innerGroundNormal = report.innerNormal;
        ground.outerGroundNormal = report.outerNormal;
        ground.groundBody = hit.body;
        ground.groundPoint = hit.point;
        if (controller_) controller_->OnGroundHit(hit.body, hit.normal, hit.point, report);
      }
    }
  }
  grounding_ = ground;

  if (grounding_.isStableOnGround && !lastGrounding_.isStableOnGround) {
    // Landing keeps the speed along the ground, not the speed into it.
    float into = glm::dot(velocity_, grounding_.groundNormal);
    // Velocity (3, -4, 0) landing on flat ground becomes (3, 0, 0); velocity already leaving the
    // ground is kept.
    if (into < 0) velocity_ -= grounding_.groundNormal * into;
  }
  bool wasCarried = carrierBody_.IsValid();
  if (grounding_.isStableOnGround && Carries(world_, grounding_.groundBody)) {
    carrierBody_ = grounding_.groundBody;
    // This pose and placement count are the baseline from which CarryByGround measures the next
    // step's motion.
    carrierPosition_ = world_.Position(carrierBody_);
    carrierRotation_ = world_.Rotation(carrierBody_);
    carrierPlacements_ = world_.impl().Find(carrierBody_)->placements;
  } else {
    carrierBody_ = {};
    // Leaving a moving platform keeps its motion.
    if (wasCarried) velocity_ += carrierVelocity_;
  }
}

// A cheaper ground sweep for a character on a known face. It falls back to the full sweep when the
// face is not in use, the motion does not approach it, or the capsule is already behind it.
bool CharacterMotor::ProbeSweep(Vec3 from, Vec3 direction, float distance, Hit& hit) {
  if (!groundPlaneActive_ || glm::dot(direction, groundPlaneNormal_) >= 0 || GroundPlaneGap(from) < 0) {
    return Sweep(from, direction, distance, hit);
  }
  // Against the known face a ray from the sphere's lowest point finds the same contact as a sweep,
  // as long as it lands on that face.
  float bottomSphereHeight = settings_.capsuleYOffset - (settings_.capsuleHeight * 0.5f - settings_.capsuleRadius);
  // The point of the lower cap that meets the face first: from the cap's centre, one radius
  // against the face's normal.
  Vec3 lowest = from + CharacterUp() * bottomSphereHeight - groundPlaneNormal_ * settings_.capsuleRadius;
  Vec3 normal;
  Vec3 point;
  bool faceHit = false;
  for (Candidate& candidate : candidates_) {
    if (candidate.id != groundPlaneBody_) continue;
    float fraction;
    btVector3 hitNormal;
    if (!RayHit(ToBt(lowest), ToBt(lowest + direction * distance), *candidate.object, fraction, hitNormal)) break;
    normal = Normalized(ToVec(hitNormal));
    // The ray has met another face of the same body, whose contact with the round cap would be
    // elsewhere, so the full sweep takes over.
    if (glm::dot(normal, groundPlaneNormal_) < 0.9999f) break;
    point = lowest + direction * (fraction * distance);
    hit = Hit{candidate.id, point, groundPlaneNormal_, fraction * distance};
    faceHit = true;
    break;
  }
  if (!faceHit) return Sweep(from, direction, distance, hit);
  Hit other;
  // Other bodies matter only if they are nearer than the face, so the sweep ends there and leaves
  // the ground body out.
  if (Sweep(from, direction, hit.distance, other, groundPlaneBody_) && other.distance < hit.distance) hit = other;
  return true;
}

float CharacterMotor::GroundPlaneGap(Vec3 position) const {
  float bottomSphereHeight = settings_.capsuleYOffset - (settings_.capsuleHeight * 0.5f - settings_.capsuleRadius);
  Vec3 bottomSphere = position + CharacterUp() * bottomSphereHeight;
  return glm::dot(bottomSphere - groundPlanePoint_, groundPlaneNormal_) - settings_.capsuleRadius;
}

// Tells the controller about bodies near the capsule after overlaps were resolved. It runs after
// ProbeGround, so the callback already sees the new grounding.
void CharacterMotor::ReportDiscreteCollisions() {
  if (!controller_) return;
  for (const Contact& contact : contacts_) {
    if (contact.distance <= 2.f * settings_.contactOffset) controller_->OnDiscreteCollisionDetected(contact.body);
  }
}

}  // namespace qv
