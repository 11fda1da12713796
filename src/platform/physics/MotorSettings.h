#pragma once
// Tuning of one character motor. Lengths in metres, angles in degrees, speeds in metres per second.

namespace qv {

struct MotorSettings {
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.f;   // total, caps included
  float capsuleYOffset = 1.f;  // capsule centre above the motor position, along the character's up
  int layer = 0;

  float maxStableSlopeAngle = 60.f;  // steeper ground is "found" but not stood on
  float maxStepHeight = 0.5f;        // 0 turns step handling off
  // A character may stand on an edge as long as its axis is at most this far past it.
  bool ledgeHandling = true;
  float maxStableDistanceFromLedge = 0.5f;
  float maxVelocityForLedgeSnap = 0.f;  // faster than this towards a drop, the motor stops snapping

  float contactOffset = 0.01f;  // gap kept between the capsule and what it touches
  int maxMovementIterations = 5;
  int maxDecollisionIterations = 2;
};

}  // namespace qv
