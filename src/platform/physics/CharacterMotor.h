#pragma once
// Our kinematic capsule motor. Each physics step it asks its controller for a rotation and a
// velocity, then moves the capsule by collide-and-slide sweeps (stepping up small ledges,
// following stable slopes), pushes it out of anything it overlaps, probes and snaps to the
// ground, and reports contacts; see MotorController for the order of the callbacks.
//
// The motor position is the capsule's foot point: the capsule centre sits capsuleYOffset above it
// along the character's up (the rotation's y axis). Characters standing on anything that moves
// (movers, moved kinematic or static bodies) are carried by its motion, not by its placements, and
// capsules block each other.
//
// A character's up is its own: a motor given an up centre (the centre of a planet) keeps its up
// pointing away from that point, so it stands, walks and snaps on round ground; without one the
// controller alone turns it.
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/MotorReports.h"
#include "platform/physics/MotorSettings.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class MotorController;
class PhysicsWorld;

class CharacterMotor {
 public:
  CharacterMotor(PhysicsWorld& world, const MotorSettings& settings, Vec3 position, Quat rotation = kIdentity,
                 uintptr_t userData = 0);
  ~CharacterMotor();
  CharacterMotor(const CharacterMotor&) = delete;
  CharacterMotor& operator=(const CharacterMotor&) = delete;

  void SetController(MotorController* controller) { controller_ = controller; }
  MotorController* controller() const { return controller_; }
  const MotorSettings& settings() const { return settings_; }
  void SetCapsuleDimensions(float radius, float height, float yOffset);
  BodyId body() const { return body_; }
  // Steps are skipped while the motor is disabled; its capsule leaves the world meanwhile.
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  Vec3 TransientPosition() const { return position_; }
  Quat TransientRotation() const { return rotation_; }
  Vec3 InitialSimulationPosition() const { return initialPosition_; }  // at the start of the step
  Quat InitialSimulationRotation() const { return initialRotation_; }
  Vec3 CharacterUp() const { return rotation_ * axis::up; }
  // While set, the capsule is turned upright about its foot, away from the centre, after the ground
  // carries it, after the controller's rotation and after each move, before the ground probe.
  void SetUpCentre(std::optional<Vec3> centre);
  std::optional<Vec3> UpCentre() const { return upCentre_; }
  Vec3 CharacterForward() const { return rotation_ * axis::forward; }
  Vec3 CharacterRight() const { return rotation_ * axis::right; }
  float CapsuleYOffset() const { return settings_.capsuleYOffset; }
  Vec3 BaseVelocity() const { return velocity_; }
  void SetBaseVelocity(Vec3 velocity) { velocity_ = velocity; }

  const GroundingReport& GroundingStatus() const { return grounding_; }
  const GroundingReport& LastGroundingStatus() const { return lastGrounding_; }

  // Without interpolation the rendered pose jumps there too (a teleport).
  void SetPosition(Vec3 position, bool bypassInterpolation = true);
  void SetRotation(Quat rotation, bool bypassInterpolation = true);
  void SetPositionAndRotation(Vec3 position, Quat rotation, bool bypassInterpolation = true);
  // No ground probing or snapping for the given seconds (and at least the next step).
  void ForceUnground(float seconds = 0.1f);
  bool MustUnground() const { return ungroundRequested_ || ungroundTimeLeft_ > 0; }
  // direction turned into the surface plane, keeping its side relative to the character's up.
  Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const;

  // Rendered pose between the last two steps, alpha in 0..1.
  Vec3 InterpolatedPosition(float alpha) const;
  Quat InterpolatedRotation(float alpha) const;

 private:
  friend class PhysicsWorld;
  struct Candidate;
  struct Contact;
  struct Hit;

  void Simulate(float deltaTime);
  void CarryByGround(float deltaTime);
  void KeepUprightFromCentre();
  void GatherCandidates(Vec3 displacement);
  bool IsValid(Candidate& candidate);
  bool Sweep(Vec3 from, Vec3 direction, float distance, Hit& hit, BodyId excluded = {});
  bool RaycastCandidates(Vec3 from, Vec3 direction, float distance, Vec3& normal);
  void Move(Vec3 displacement, bool grounded);
  bool TryStepUp(const Hit& obstruction, Vec3& remaining);
  void ResolveOverlaps();
  void ProbeGround(bool unground);
  void ReportDiscreteCollisions();
  HitStabilityReport EvaluateHitStability(const Hit& hit, Vec3 atPosition) const;
  void ReportStability(const Hit& hit, Vec3 atPosition, HitStabilityReport& report);
  Vec3 CapsuleCenter(Vec3 position) const { return position + rotation_ * Vec3(0, settings_.capsuleYOffset, 0); }
  float HalfSegment() const { return settings_.capsuleHeight * 0.5f - settings_.capsuleRadius; }
  void CommitBody();
  BodyId CreateBody(uintptr_t userData);

  PhysicsWorld& world_;
  MotorSettings settings_;
  BodyId body_;
  MotorController* controller_ = nullptr;
  bool enabled_ = true;

  Vec3 position_;
  Quat rotation_;
  Vec3 initialPosition_;
  Quat initialRotation_;
  Vec3 interpolationStartPosition_;
  Quat interpolationStartRotation_;
  Vec3 velocity_{0};
  std::optional<Vec3> upCentre_;

  GroundingReport grounding_;
  GroundingReport lastGrounding_;
  bool ungroundRequested_ = false;
  float ungroundTimeLeft_ = 0;

  // The ground stood on at the end of the last step, and its pose then, to carry the character by
  // the ground's motion since; a placement of the ground since then is no motion.
  BodyId carrierBody_;
  Vec3 carrierPosition_{0};
  Quat carrierRotation_{1, 0, 0, 0};
  uint32_t carrierPlacements_ = 0;
  Vec3 carrierVelocity_{0};

  // The flat face of a static convex body the character stood on at the last probe. The body lies
  // wholly below that plane, so while the capsule stays above it no query against it is needed.
  bool groundPlaneKnown_ = false;
  bool groundPlaneActive_ = false;
  BodyId groundPlaneBody_;
  Vec3 groundPlanePoint_{0};
  Vec3 groundPlaneNormal_{0, 1, 0};
  float GroundPlaneGap(Vec3 position) const;
  bool ProbeSweep(Vec3 from, Vec3 direction, float distance, Hit& hit);

  std::vector<Candidate> candidates_;  // reused every step
  std::vector<Contact> contacts_;
};

}  // namespace qv
