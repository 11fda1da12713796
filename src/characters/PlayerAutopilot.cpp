#include "characters/PlayerAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "characters/ExamplePlayer.h"
#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsSystem.h"

namespace quorvix {

QV_COMPONENT(PlayerAutopilot);

qv::Vec2 PlayerAutopilot::HoldJoystick(ExamplePlayer& player) {
  CharacterController* character = player.Character.Get();
  if (!character || !character->Motor) return qv::Vec2(0);
  const qv::Vec3 up = character->Motor->CharacterUp();
  const qv::Vec3 position = character->Motor->TransientPosition();
  if (!hasHome_) {
    home_ = position;
    hasHome_ = true;
  }
  qv::Vec3 direction = qv::Normalized(qv::ProjectOnPlane(NextTarget(position) - position, up));

  const float secondsToApex = character->JumpUpSpeed / qv::Magnitude(character->Gravity);
  const bool onCourse = !DestinationManager::Instance()->Destinations.empty();
  // On courses the bars are run through as the bots do; an arena's bars are jumped.
  const bool mustJump = onCourse ? GroundFallsAwayAhead(position, direction) || Stuck(position)
                                 : BarComing(position, up, secondsToApex);
  if (character->Motor->GroundingStatus().isStableOnGround && mustJump) {
    player.JumpFunc();
  }

  // The joystick is read relative to the camera's planar facing, as CharacterController::SetInputs does.
  qv::Quat cameraRotation = player.CharacterCamera ? player.CharacterCamera->transform().rotation() : qv::kIdentity;
  qv::Vec3 cameraForward = qv::Normalized(qv::ProjectOnPlane(cameraRotation * qv::axis::forward, up));
  if (cameraForward == qv::Vec3(0)) cameraForward = qv::Normalized(qv::ProjectOnPlane(cameraRotation * qv::axis::up, up));
  qv::Vec3 local = qv::Inverse(qv::LookRotation(cameraForward, up)) * direction;
  return {local.x, local.z};
}

qv::Vec3 PlayerAutopilot::NextTarget(qv::Vec3 position) {
  DestinationManager& registry = *DestinationManager::Instance();
  if (registry.Destinations.empty()) {
    qv::Vec3 offset = home_ - position;
    offset.y = 0;
    return qv::Magnitude(offset) > kHoldRadius ? home_ : position;
  }
  const qv::Vec3 finish = registry.GetFinishPos();
  if (position.z > finish.z) return position + qv::axis::forward * kStraightAheadDistance;
  qv::Vec3 toTarget = target_ - position;
  toTarget.y = 0;
  // Like the map's bots: a new pick once near the target, and again after a respawn moved it back.
  const bool respawned = position.z < lastPosition_.z - kRespawnDrop;
  if (!hasTarget_ || respawned || qv::SqrMagnitude(toTarget) < kArrivedSqr) {
    if (respawned) destinationIndex = 0;
    target_ = registry.GetNextDestination(destinationIndex, position);
    // With nothing left ahead the pick starts over from the first; the finish is what remains.
    if (target_.z < position.z) target_ = finish + qv::axis::forward * kStraightAheadDistance;
    hasTarget_ = true;
  }
  lastPosition_ = position;
  return target_;
}

float PlayerAutopilot::SecondsUntilBarSweeps(qv::Vec3 barAxis, float degreesPerSecond, qv::Vec3 offset,
                                              qv::Vec3 up) {
  if (degreesPerSecond == 0) return std::numeric_limits<float>::infinity();
  float ahead = qv::SignedAngle(qv::ProjectOnPlane(barAxis, up), qv::ProjectOnPlane(offset, up), up);
  if (degreesPerSecond < 0) ahead = -ahead;
  return std::fmod(ahead + 360, 180.f) / std::abs(degreesPerSecond);
}

// A bar is coming when it reaches out as far as the character and sweeps over it within the time
// the jump takes to its top.
bool PlayerAutopilot::BarComing(qv::Vec3 position, qv::Vec3 up, float secondsToApex) {
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  for (qv::BodyId body : physics.physics().OverlapSphere(position + up, kBarLookout)) {
    qv::Collider* collider = physics.ColliderOf(body);
    if (!collider || !(collider->CompareTag("Spinner") || collider->CompareTag("SmallSpinner"))) continue;
    const qv::Vec3 pivot = collider->transform().position();
    const qv::Vec3 offset = qv::ProjectOnPlane(position - pivot, up);
    const qv::Vec3 axis = qv::Normalized(qv::ProjectOnPlane(collider->transform().rotation() * qv::axis::right, up));
    const qv::Vec3 barAtReach = pivot + axis * qv::Magnitude(offset);
    const bool reaches =
        qv::Magnitude(qv::ProjectOnPlane(collider->ClosestPoint(barAtReach) - barAtReach, up)) < kBarReachMargin;
    const float degreesPerSecond = DegreesPerSecond(*collider, axis, up);
    if (reaches && SecondsUntilBarSweeps(axis, degreesPerSecond, offset, up) <= secondsToApex) return true;
  }
  return false;
}

float PlayerAutopilot::DegreesPerSecond(const qv::Collider& bar, qv::Vec3 axis, qv::Vec3 up) {
  const double now = qv::Time::GameTime();
  auto sighting = std::find_if(barSightings_.begin(), barSightings_.end(),
                               [&bar](const BarSighting& seen) { return seen.bar == &bar; });
  if (sighting == barSightings_.end()) {
    barSightings_.push_back({&bar, axis, now, 0});
    return 0;
  }
  const double elapsed = now - sighting->time;
  if (elapsed >= kSweepSampleSeconds) {
    sighting->degreesPerSecond = qv::SignedAngle(sighting->axis, axis, up) / static_cast<float>(elapsed);
    sighting->axis = axis;
    sighting->time = now;
  }
  return sighting->degreesPerSecond;
}

bool PlayerAutopilot::GroundFallsAwayAhead(qv::Vec3 position, qv::Vec3 direction) {
  if (direction == qv::Vec3(0)) return false;
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  const qv::Vec3 probe = position + direction * kGapProbeAhead + qv::axis::up * 0.5f;
  // Characters are not ground: a bot over the gap ahead must not hide it.
  for (const qv::RaycastHit& hit : physics.physics().RaycastAll(probe, -qv::axis::up, kGapProbeDepth + 0.5f)) {
    const qv::Collider* collider = physics.ColliderOf(hit.body);
    if (collider && !collider->GetComponent<qv::MotorDriver>()) return false;
  }
  return true;
}

// A character that has not gained kStuckDistance for kStuckSeconds jumps, as the bots do.
bool PlayerAutopilot::Stuck(qv::Vec3 position) {
  const double now = qv::Time::GameTime();
  const qv::Vec3 moved = qv::ProjectOnPlane(position - stuckSince_, qv::axis::up);
  if (qv::Magnitude(moved) >= kStuckDistance || now - stuckTime_ > kStuckSeconds) {
    const bool stuck = qv::Magnitude(moved) < kStuckDistance;
    stuckSince_ = position;
    stuckTime_ = now;
    return stuck;
  }
  return false;
}

}  // namespace quorvix
