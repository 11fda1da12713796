#pragma once
// What the character motor found: how a single contact was judged, and the ground of a step.
#include "platform/math/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

struct HitStabilityReport {
  bool isStable = false;  // a surface the character can stand on
  bool foundInnerNormal = false;
  Vec3 innerNormal{0};  // the surface on the character's side of an edge
  bool foundOuterNormal = false;
  Vec3 outerNormal{0};  // the surface on the far side of an edge
  bool validStepDetected = false;
  bool ledgeDetected = false;
  bool isOnEmptySideOfLedge = false;
  float distanceFromLedge = 0;  // metres from the capsule axis to the edge
  bool isMovingTowardsEmptySideOfLedge = false;
};

struct GroundingReport {
  bool foundAnyGround = false;
  bool isStableOnGround = false;
  bool snappingPrevented = false;
  Vec3 groundNormal{0, 1, 0};
  Vec3 innerGroundNormal{0, 1, 0};
  Vec3 outerGroundNormal{0, 1, 0};
  BodyId groundBody;
  Vec3 groundPoint{0};
};

}  // namespace qv
