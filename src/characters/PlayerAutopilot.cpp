#include "characters/PlayerAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "characters/ExamplePlayer.h"
#include "characters/SteppedGround.h"
#include "characters/destination/DestinationManager.h"
#include "characters/destination/IDestinationGetter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsSystem.h"

namespace quorvix {

QV_COMPONENT(PlayerAutopilot);

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool IsSweepingBar(const qv::Collider& collider) {
  return collider.CompareTag("Spinner") || collider.CompareTag("SmallSpinner");
}

}  // namespace

qv::Vec2 PlayerAutopilot::HoldJoystick(ExamplePlayer& player) {
  CharacterController* character = player.Character.Get();
  if (!character || !character->Motor || standStill) return qv::Vec2(0);
  const qv::Vec3 up = character->Motor->CharacterUp();
  const qv::Vec3 position = character->Motor->TransientPosition();
  if (!hasHome_) {
    home_ = start_ = position;
    hasHome_ = true;
  }
  const bool grounded = character->Motor->GroundingStatus().isStableOnGround;
  qv::Vec3 direction{0};
  // A round that guides the player's side is played by its guide, whatever its registry lists.
  const RoundGuide* guide = player.memoryMatchingManager.Get();
  const bool course = !guide && !DestinationManager::Instance()->Destinations.empty();
  if (course && !findsOwnWay_) {
    try {
      direction = qv::Normalized(qv::ProjectOnPlane(NextTarget(*character, position) - position, up));
      // On courses the bars are run through as the bots do.
      const bool mustJump = GroundFallsAwayAhead(position, direction) || Stuck(position);
      if (grounded && mustJump) player.JumpFunc();
    } catch (const DestinationNotImplemented&) {
      // The map's strategy hands out no points (its bots read the floor): it finds its own way.
      findsOwnWay_ = true;
    }
  }
  if (findsOwnWay_) {
    direction = FallingFloorDirection(position, grounded, true);
  } else if (course) {
    // Steered above.
  } else if (OnFallingFloor(position)) {
    direction = PausesOnNewGround(*character) ? qv::Vec3(0) : FallingFloorDirection(position, grounded, false);
  } else {
    // A round that knows where it is safe moves the held place there.
    holdRadius_ = kHoldRadius;
    if (guide) {
      if (std::optional<qv::Vec3> spot = guide->SafeSpot(position)) {
        home_ = *spot;
        holdRadius_ = guide->SpotRadius();
      }
    }
    TrackVelocity(position);
    bool mustJump = WatchBars(*character, position, up, grounded);
    if (guide) mustJump = JumpsHurdle(*character, *guide, position, up) || mustJump;
    if (grounded && mustJump) {
      player.JumpFunc();
      jumpedAt_ = qv::Time::GameTime();
    }
    direction = ArenaDirection(position, up, grounded);
  }

  // The joystick is read relative to the camera's planar facing, as CharacterController::SetInputs does.
  qv::Quat cameraRotation = player.CharacterCamera ? player.CharacterCamera->transform().rotation() : qv::kIdentity;
  qv::Vec3 cameraForward = qv::Normalized(qv::ProjectOnPlane(cameraRotation * qv::axis::forward, up));
  if (cameraForward == qv::Vec3(0)) cameraForward = qv::Normalized(qv::ProjectOnPlane(cameraRotation * qv::axis::up, up));
  qv::Vec3 local = qv::Inverse(qv::LookRotation(cameraForward, up)) * direction;
  return {local.x, local.z};
}

qv::Vec3 PlayerAutopilot::NextTarget(const CharacterController& character, qv::Vec3 position) {
  DestinationManager& registry = *DestinationManager::Instance();
  const qv::Vec3 finish = registry.GetFinishPos();
  if (position.z > finish.z) return position + qv::axis::forward * kStraightAheadDistance;
  qv::Vec3 toTarget = target_ - position;
  toTarget.y = 0;
  // Like the map's bots: a new pick once near the target, and again after a respawn moved it back.
  const bool respawned = position.y > lastPosition_.y + kRespawnRise;
  if (!hasTarget_ || respawned || qv::SqrMagnitude(toTarget) < kArrivedSqr) {
    if (respawned) destinationIndex = ResumeIndex(character);
    target_ = registry.GetNextDestination(destinationIndex, position);
    // With nothing left ahead the pick starts over from the first; the finish is what remains.
    if (target_.z < position.z) target_ = finish + qv::axis::forward * kStraightAheadDistance;
    hasTarget_ = true;
  } else if (AimsAtKnownSolidDoor(registry)) {
    // As the bots do: a door found solid is given up for a way round it.
    target_ = registry.GetClosestBackward(destinationIndex, position);
  }
  lastPosition_ = position;
  return target_;
}

bool PlayerAutopilot::AimsAtKnownSolidDoor(const DestinationManager& registry) const {
  if (destinationIndex < 0 || destinationIndex > registry.GetLastIndex() || !registry.isDoorDash(destinationIndex)) {
    return false;
  }
  const Destination& door = registry.Destinations[destinationIndex];
  return door.HasCollideWDoor() && door.IsDoorSolid();
}

// As a bot resumes: from the registry's row for the checkpoint it came back on, the parent of the
// checkpoint collider whose box the controller respawned it in; from the first before any.
int PlayerAutopilot::ResumeIndex(const CharacterController& character) const {
  const qv::Bounds& box = character.checkPoint;
  if (box.center == qv::Vec3(0)) return 0;
  for (const qv::GameObject* object : world().FindGameObjectsWithTag("CheckPoint")) {
    const qv::Collider* pad = object->GetComponent<qv::Collider>();
    const qv::Transform* checkPoint = object->transform().parent();
    if (pad && checkPoint && pad->bounds().Contains(box.center)) {
      return DestinationManager::Instance()->GetCheckPointIndex(checkPoint->position());
    }
  }
  return 0;
}

PlayerAutopilot::ClearWindow PlayerAutopilot::JumpClearWindow(float clearance, float jumpUpSpeed, float gravity) {
  const float discriminant = jumpUpSpeed * jumpUpSpeed - 2 * gravity * clearance;
  if (gravity <= 0 || discriminant < 0) return {};
  const float root = std::sqrt(discriminant);
  return {(jumpUpSpeed - root) / gravity, (jumpUpSpeed + root) / gravity};
}

bool PlayerAutopilot::JumpNow(const BarPass& pass, ClearWindow window, float latency) {
  if (pass.closingSpeed <= 0 || window.rise > window.fall) return false;
  const float crossing = pass.halfWidth / pass.closingSpeed;
  const float arrives = pass.seconds - latency;  // after take-off
  const bool clears = arrives - crossing >= window.rise && arrives + crossing <= window.fall;
  return clears && arrives <= (window.rise + window.fall) / 2;
}

float PlayerAutopilot::SecondsUntilHalfSweeps(qv::Vec3 halfDirection, float degreesPerSecond, qv::Vec3 offset,
                                              qv::Vec3 up) {
  if (degreesPerSecond == 0) return kInfinity;
  float ahead = qv::SignedAngle(qv::ProjectOnPlane(halfDirection, up), qv::ProjectOnPlane(offset, up), up);
  if (degreesPerSecond < 0) ahead = -ahead;
  return qv::Repeat(ahead, 360) / std::abs(degreesPerSecond);
}

float PlayerAutopilot::HeldDistance(float startDistance, float nearest, float farthest) {
  return std::min(std::max(startDistance, nearest), farthest);
}

void PlayerAutopilot::TrackVelocity(qv::Vec3 position) {
  const float deltaTime = qv::Time::DeltaTime();
  if (hasVelocity_ && deltaTime > 0) {
    const float blend = std::min(1.f, deltaTime / kVelocitySmoothing);
    velocity_ = qv::Lerp(velocity_, (position - velocityFrom_) / deltaTime, blend);
  }
  velocityFrom_ = position;
  hasVelocity_ = true;
}

float PlayerAutopilot::FreeDistance(float preferred, float nearest, float farthest,
                                    const std::vector<Span>& blocked) {
  auto isFree = [&](float distance) {
    return std::none_of(blocked.begin(), blocked.end(),
                        [distance](const Span& span) { return distance > span.from && distance < span.to; });
  };
  if (isFree(preferred)) return preferred;
  float best = preferred;
  float bestShift = kInfinity;
  for (const Span& span : blocked) {
    for (float edge : {span.from, span.to}) {
      const float shift = std::abs(edge - preferred);
      if (edge >= nearest && edge <= farthest && shift < bestShift && isFree(edge)) {
        best = edge;
        bestShift = shift;
      }
    }
  }
  return best;
}

std::optional<PlayerAutopilot::BarShape> PlayerAutopilot::ShapeOf(const qv::Collider& bar, qv::Vec3 up) {
  const auto* box = dynamic_cast<const qv::BoxCollider*>(&bar);
  if (!box) return std::nullopt;
  const qv::Transform& transform = bar.transform();
  const qv::Vec3 scale = transform.lossyScale();
  const qv::Vec3 half = glm::abs(box->size * scale) * 0.5f;
  const qv::Vec3 center = box->center * scale;
  BarShape shape;
  shape.axis = qv::Normalized(qv::ProjectOnPlane(transform.rotation() * qv::axis::right, up));
  shape.from = center.x - half.x;
  shape.to = center.x + half.x;
  const float middle = glm::dot(transform.position() + transform.rotation() * center, up);
  shape.bottom = middle - half.y;
  shape.top = middle + half.y;
  shape.halfWidth = half.z;
  return shape;
}

// Each low bar half that reaches as far from its pivot as the character stands is a pass to
// come, jumped when its time comes; bars too high to jump are kept clear of. The held place keeps
// far enough out for the low bars to pass under a jump quickly enough, inside the high ones, and
// off the line of the characters a coming bar sweeps along, which no jump clears.
bool PlayerAutopilot::WatchBars(const CharacterController& character, qv::Vec3 position, qv::Vec3 up,
                                bool grounded) {
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  const qv::MotorSettings& capsule = character.Motor->settings;
  const float gravity = qv::Magnitude(character.motion.Gravity);
  const float feet = glm::dot(position, up);
  std::vector<const qv::Collider*> bars;
  std::vector<qv::Vec3> others;
  for (qv::BodyId body : physics.physics().OverlapSphere(position + up, kBarLookout)) {
    const qv::Collider* collider = physics.ColliderOf(body);
    if (!collider) continue;
    if (IsSweepingBar(*collider)) bars.push_back(collider);
    const qv::MotorDriver* motor = collider->GetComponent<qv::MotorDriver>();
    if (motor && motor != character.Motor.Get()) others.push_back(motor->TransientPosition());
  }
  // Leaving the ground, the character keeps the motion of turning ground on top of its own.
  qv::Vec3 flying = velocity_;
  if (grounded) flying += GroundMotion(character.Motor->GroundingStatus().groundBody, position, up);
  flying = qv::ProjectOnPlane(flying, up);

  bool jump = false;
  bool sawBar = false;
  qv::Vec3 pivot{0};
  float nearest = 0;
  float farthest = kInfinity;
  std::vector<Span> swept;
  for (const qv::Collider* bar : bars) {
    const std::optional<BarShape> shape = ShapeOf(*bar, up);
    if (!shape || shape->bottom - feet > capsule.capsuleHeight) continue;  // or it passes over the head
    const qv::Vec3 barPivot = bar->transform().position();
    if (!sawBar) pivot = barPivot;
    sawBar = true;
    const float degreesPerSecond = DegreesPerSecond(*bar, shape->axis, up);
    const qv::Vec3 offset = qv::ProjectOnPlane(position - barPivot, up);
    const float distance = qv::Magnitude(offset);
    const float radPerSecond = std::abs(degreesPerSecond) * qv::kDegToRad;
    const float turn = degreesPerSecond > 0 ? 1.f : -1.f;
    const ClearWindow window = JumpClearWindow(shape->top - feet + kClearance, character.motion.JumpUpSpeed, gravity);
    const float halfWidth = capsule.capsuleRadius + shape->halfWidth;
    for (float half : {1.f, -1.f}) {
      const float reach = half > 0 ? shape->to : -shape->from;
      const float inner = std::max(0.f, half > 0 ? shape->from : -shape->to);
      if (reach <= 0) continue;  // nothing on this side of the pivot
      if (window.rise > window.fall) {
        farthest = std::min(farthest, std::max(0.f, inner - kHazardMargin));
        continue;
      }
      if (radPerSecond > 0) {
        // Nearer the pivot the bar passes too slowly to be cleared.
        const float slowest = 2 * halfWidth / (kCrossingShare * (window.fall - window.rise));
        nearest = std::max(nearest, std::min(slowest / radPerSecond, reach + kBarReachMargin + capsule.capsuleRadius));
      }
      if (distance > reach + kBarReachMargin || distance < inner - kBarReachMargin) continue;
      const qv::Vec3 along = half * shape->axis;
      const float seconds = SecondsUntilHalfSweeps(along, degreesPerSecond, offset, up);
      if (std::isinf(seconds)) continue;
      const float barSpeed = radPerSecond * distance;
      const qv::Vec3 sweep = qv::Normalized(qv::AngleAxis(turn, up) * offset - offset);
      BarPass pass;
      pass.closingSpeed = barSpeed - glm::dot(flying, sweep);
      pass.seconds = pass.closingSpeed > 0 ? seconds * barSpeed / pass.closingSpeed : kInfinity;
      pass.halfWidth = halfWidth;
      if (JumpNow(pass, window, kJumpLatency)) jump = true;
      if (seconds <= kDodgeSeconds) {
        // The way this half moves.
        const qv::Vec3 ahead = qv::Normalized(qv::AngleAxis(turn, up) * along - along);
        AddSweptCharacters(barPivot, along, ahead, reach, halfWidth, capsule.capsuleRadius, others, swept);
      }
    }
  }
  amongBars_ = amongBars_ || sawBar;
  // Heights are taken from the feet, so the place is chosen only from the floor, not from the air
  // nor from another character's head.
  const qv::Collider* ground = physics.ColliderOf(character.Motor->GroundingStatus().groundBody);
  if (sawBar && grounded && ground && !ground->GetComponent<qv::MotorDriver>()) {
    const qv::Vec3 fromPivot = qv::ProjectOnPlane(start_ - pivot, up);
    const qv::Vec3 outward = fromPivot == qv::Vec3(0) ? qv::axis::right : qv::Normalized(fromPivot);
    const float preferred = HeldDistance(qv::Magnitude(fromPivot), nearest, farthest);
    const float held = FreeDistance(preferred, nearest, farthest, swept);
    home_ = pivot + outward * held + up * glm::dot(start_ - pivot, up);
  }
  return jump;
}

void PlayerAutopilot::AddSweptCharacters(qv::Vec3 pivot, qv::Vec3 along, qv::Vec3 ahead, float reach, float frontDepth,
                                         float characterRadius, const std::vector<qv::Vec3>& others,
                                         std::vector<Span>& swept) const {
  const float clear = 2 * characterRadius + kPressedGap;
  for (qv::Vec3 other : others) {
    const qv::Vec3 fromPivot = other - pivot;
    const float out = glm::dot(fromPivot, along);
    const float front = glm::dot(fromPivot, ahead);
    if (out > 0 && out <= reach && front > 0 && front <= frontDepth + characterRadius + kPressedGap) {
      swept.push_back({out - clear, out + clear});
    }
  }
}

// Turning ground carries what stands on it round its own position, as JumpGroundRotator turns it.
qv::Vec3 PlayerAutopilot::GroundMotion(qv::BodyId groundBody, qv::Vec3 position, qv::Vec3 up) {
  const qv::Collider* ground = qv::PhysicsSystem::Of(world()).ColliderOf(groundBody);
  if (!ground) return qv::Vec3(0);
  const qv::Vec3 axis = qv::Normalized(qv::ProjectOnPlane(ground->transform().rotation() * qv::axis::right, up));
  const float degreesPerSecond = DegreesPerSecond(*ground, axis, up);
  const qv::Vec3 offset = qv::ProjectOnPlane(position - ground->transform().position(), up);
  return (qv::AngleAxis(degreesPerSecond * kMotionStep, up) * offset - offset) / kMotionStep;
}

// A low obstacle the round announces is jumped as a low bar is, timed from its coming.
bool PlayerAutopilot::JumpsHurdle(const CharacterController& character, const RoundGuide& guide, qv::Vec3 position,
                                  qv::Vec3 up) const {
  const std::optional<RoundGuide::Hurdle> hurdle = guide.NextHurdle(position);
  if (!hurdle) return false;
  const float gravity = qv::Magnitude(character.motion.Gravity);
  const ClearWindow window = JumpClearWindow(hurdle->top - glm::dot(position, up) + kClearance,
                                             character.motion.JumpUpSpeed, gravity);
  BarPass pass;
  pass.seconds = hurdle->seconds;
  pass.closingSpeed = hurdle->closingSpeed;
  pass.halfWidth = hurdle->halfDepth + character.Motor->settings.capsuleRadius;
  return JumpNow(pass, window, kJumpLatency);
}

qv::Vec3 PlayerAutopilot::ArenaDirection(qv::Vec3 position, qv::Vec3 up, bool grounded) const {
  const qv::Vec3 offset = qv::ProjectOnPlane(home_ - position, up);
  if (!amongBars_) return qv::Magnitude(offset) > holdRadius_ ? qv::Normalized(offset) : qv::Vec3(0);
  // Among bars it holds its place against turning ground all the time; in the air after a jump it
  // leaves alone the speed the jump was timed with.
  if (!grounded && qv::Time::GameTime() - jumpedAt_ < kJumpSeconds) return qv::Vec3(0);
  return qv::ClampMagnitude(offset * kHoldGain, 1);
}

float PlayerAutopilot::DegreesPerSecond(const qv::Collider& turning, qv::Vec3 axis, qv::Vec3 up) {
  const double now = qv::Time::GameTime();
  auto sighting = std::find_if(sightings_.begin(), sightings_.end(),
                               [&turning](const Sighting& seen) { return seen.turning == &turning; });
  if (sighting == sightings_.end()) {
    sightings_.push_back({&turning, axis, now});
    return 0;
  }
  const double elapsed = now - sighting->time;
  if (elapsed >= kSweepSampleSeconds) {
    // Frames and physics steps do not line up, so single measures wobble by a step or so.
    const float measure = qv::SignedAngle(sighting->axis, axis, up) / static_cast<float>(elapsed);
    sighting->degreesPerSecond =
        sighting->measured ? qv::LerpUnclamped(sighting->degreesPerSecond, measure, kSweepSmoothing) : measure;
    sighting->measured = true;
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

bool PlayerAutopilot::OnFallingFloor(qv::Vec3 position) {
  if (fallingFloor_) return true;
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  if (auto hit = physics.physics().Raycast(position + qv::axis::up * 0.5f, -qv::axis::up, kGapProbeDepth)) {
    const qv::Collider* ground = physics.ColliderOf(hit->body);
    fallingFloor_ = ground && ground->gameObject().GetComponentInParent<SteppedGround>();
  }
  return fallingFloor_;
}

bool PlayerAutopilot::PausesOnNewGround(const CharacterController& character) {
  const qv::GroundingReport& ground = character.Motor->GroundingStatus();
  if (!ground.isStableOnGround) return false;
  const qv::Collider* collider = qv::PhysicsSystem::Of(world()).ColliderOf(ground.groundBody);
  const double now = qv::Time::GameTime();
  if (collider != steppedOn_) {
    steppedOn_ = collider;
    steppedOnAt_ = now;
  }
  return now - steppedOnAt_ < kGroundPauseSeconds;
}

qv::Vec3 PlayerAutopilot::FallingFloorDirection(qv::Vec3 position, bool grounded, bool race) {
  // Falling in an arena, it steers over the middle, where the floors below are, instead of flying
  // on past them; on a course it holds its line.
  const qv::Vec3 outward(position.x, 0, position.z);
  if (!grounded) return race ? heading_ : -qv::ClampMagnitude(outward * kHoldGain, 1);
  const double now = qv::Time::GameTime();
  const bool headingHolds = heading_ != qv::Vec3(0) && IntactAhead(position, heading_, race) > 0;
  if (headingHolds && now - headingTime_ < kHeadingSeconds) return heading_;
  headingTime_ = now;
  // A course draws it on towards the finish; an arena to its middle, the more the farther out:
  // the edge drops straight into the water.
  const qv::Vec3 toMiddle = race ? qv::axis::forward : qv::Normalized(-outward);
  const float middlePull = race ? kFinishPull : 0.1f * qv::Magnitude(outward);
  qv::Vec3 best = heading_;
  float bestScore = -1;
  for (int k = 0; k < kHeadings; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / kHeadings;
    const qv::Vec3 heading(std::cos(angle), 0, std::sin(angle));
    const int intact = IntactAhead(position, heading, race);
    if (intact == 0) continue;
    const float score = static_cast<float>(intact) + 0.4f * glm::dot(heading, heading_) +
                        middlePull * glm::dot(heading, toMiddle);
    if (score > bestScore) {
      bestScore = score;
      best = heading;
    }
  }
  // With nothing intact in reach it runs on and drops to the floor below.
  if (best == qv::Vec3(0)) best = toMiddle;
  heading_ = best;
  return heading_;
}

// Probes along the heading, counting intact ground until the first probe that finds none; on a
// course plain ground counts too.
int PlayerAutopilot::IntactAhead(qv::Vec3 position, qv::Vec3 heading, bool plainGroundCounts) {
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  int intact = 0;
  for (int probe = 1; probe <= kFloorProbes; ++probe) {
    const qv::Vec3 from = position + heading * (kFloorProbeStep * static_cast<float>(probe)) + qv::axis::up * 0.5f;
    const qv::Collider* ground = nullptr;
    float nearest = kInfinity;
    for (const qv::RaycastHit& hit : physics.physics().RaycastAll(from, -qv::axis::up, kGapProbeDepth + 0.5f)) {
      const qv::Collider* collider = physics.ColliderOf(hit.body);
      if (collider && !collider->GetComponent<qv::MotorDriver>() && hit.distance < nearest) {
        ground = collider;
        nearest = hit.distance;
      }
    }
    if (!ground) break;
    auto* floor = ground->gameObject().GetComponentInParent<SteppedGround>();
    if (floor ? !floor->Intact(*ground) : !plainGroundCounts) break;
    ++intact;
  }
  return intact;
}

}  // namespace quorvix
