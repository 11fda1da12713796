#include "characters/ExampleCharacterCamera.h"

#include <algorithm>
#include <cmath>

#include "characters/destination/DestinationManager.h"
#include "core/Pooler.h"
#include "maps/RoundRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {

QV_COMPONENT(ExampleCharacterCamera, fields.Add("DefaultDistance", &ExampleCharacterCamera::DefaultDistance)
                                         .Add("MinDistance", &ExampleCharacterCamera::MinDistance)
                                         .Add("MaxDistance", &ExampleCharacterCamera::MaxDistance)
                                         .Add("DistanceMovementSpeed", &ExampleCharacterCamera::DistanceMovementSpeed)
                                         .Add("DistanceMovementSharpness",
                                              &ExampleCharacterCamera::DistanceMovementSharpness)
                                         .Add("DefaultVerticalAngle", &ExampleCharacterCamera::DefaultVerticalAngle)
                                         .Add("MinVerticalAngle", &ExampleCharacterCamera::MinVerticalAngle)
                                         .Add("MaxVerticalAngle", &ExampleCharacterCamera::MaxVerticalAngle)
                                         .Add("RotationSpeed", &ExampleCharacterCamera::RotationSpeed)
                                         .Add("RotationSharpness", &ExampleCharacterCamera::RotationSharpness)
                                         .Add("FollowingSharpness", &ExampleCharacterCamera::FollowingSharpness)
                                         .Add("InvertX", &ExampleCharacterCamera::InvertX)
                                         .Add("InvertY", &ExampleCharacterCamera::InvertY)
                                         .Add("ObstructionCheckRadius", &ExampleCharacterCamera::ObstructionCheckRadius)
                                         .Add("ObstructionLayers", &ExampleCharacterCamera::ObstructionLayers)
                                         .Add("ObstructionSharpness", &ExampleCharacterCamera::ObstructionSharpness)
                                         .Add("IgnoredColliders", &ExampleCharacterCamera::IgnoredColliders)
                                         .Add("LowestY", &ExampleCharacterCamera::LowestY));

namespace {

constexpr int kMaxObstructionCasts = 16;  // enough to look past a row of characters
constexpr float kCastRestartGap = 0.05f;  // metres past an ignored hit where the next cast starts
constexpr float kLookOverShare = 0.6f;    // of the wanted distance: closer than this, try a steeper look
constexpr float kLookOverRaises[] = {12, 24};  // degrees added to the pitch, in this order; never top-down

// The share of the remaining gap to close this frame. At 60 frames per second sharpness 10 gives
// about 15%, while 10000 gives practically 1, so the value snaps.
float SharpnessFactor(float sharpness, float deltaTime) { return 1 - std::exp(-sharpness * deltaTime); }

}  // namespace

void ExampleCharacterCamera::Awake() {
  // Starting both at the same value avoids a zoom when the scene opens.
  targetDistance = currentDistance = DefaultDistance;
  targetVerticalAngle = DefaultVerticalAngle;
}

void ExampleCharacterCamera::Start() {
  pooler = world().FindObjectOfType<Pooler>();
  DestinationManager& registry = *DestinationManager::Instance();
  if (!registry.IsRaceMap()) return;
  qv::Vec3 finish = registry.GetFinishPos();
  const float x = RulesOf(registry.currentMap).finishViewCentred ? 0 : finish.x;
  finishSpot = {x, finish.y + kFinishSpotHeight, finish.z + kFinishSpotBehind};
  hasFinishSpot = true;
}

void ExampleCharacterCamera::SetFollowTransform(qv::Transform& target) {
  followTransform = &target;
  planarDirection = qv::Normalized(qv::ProjectOnPlane(target.forward(), target.up()));
  if (planarDirection == qv::Vec3(0)) planarDirection = qv::axis::forward;
  currentFollowPosition = target.position();
  followedUp = target.up();
}

void ExampleCharacterCamera::UpdateWithInput(float deltaTime, float zoomInput, qv::Vec3 rotationInput) {
  if (!followTransform || isPlayerFinish) return;
  const qv::Vec3 up = followTransform->up();
  // Walking over round ground turns the followed point's up: the view turns with it, so it stays
  // behind the character and level with its horizon instead of ending up looking down on it.
  planarDirection = qv::FromToRotation(followedUp, up) * planarDirection;
  followedUp = up;
  float yawInput = InvertX ? -rotationInput.x : rotationInput.x;
  float pitchInput = InvertY ? -rotationInput.y : rotationInput.y;

  planarDirection = qv::Normalized(qv::AngleAxis(yawInput * RotationSpeed, up) * planarDirection);
  targetVerticalAngle = qv::Clamp(targetVerticalAngle - pitchInput * RotationSpeed, MinVerticalAngle, MaxVerticalAngle);
  qv::Quat targetRotation = qv::LookRotation(planarDirection, up) * qv::Euler(targetVerticalAngle, 0, 0);
  qv::Quat rotation = qv::Slerp(transform().rotation(), targetRotation, SharpnessFactor(RotationSharpness, deltaTime));

  // Below the lowest height the camera waits where the character went under, looking the same
  // way, and picks it up again when it respawns: it never dives after it, nor follows it on
  // under the course, where it would see nothing but water.
  qv::Vec3 followed = followTransform->position();
  if (followed.y < LowestY) followed = {currentFollowPosition.x, LowestY, currentFollowPosition.z};
  currentFollowPosition = qv::Lerp(currentFollowPosition, followed, SharpnessFactor(FollowingSharpness, deltaTime));

  targetDistance = qv::Clamp(targetDistance + zoomInput * DistanceMovementSpeed, MinDistance, MaxDistance);
  qv::Vec3 back = -(rotation * qv::axis::forward);
  float free = ObstructedDistance(currentFollowPosition, back, targetDistance);
  // A wall close behind the character: look down over it rather than into the back of its head.
  for (const float raise : kLookOverRaises) {
    if (free >= targetDistance * kLookOverShare) break;
    const float pitch = std::min(targetVerticalAngle + raise, MaxVerticalAngle);
    const qv::Quat raised = qv::LookRotation(planarDirection, up) * qv::Euler(pitch, 0, 0);
    const qv::Vec3 raisedBack = -(raised * qv::axis::forward);
    const float raisedFree = ObstructedDistance(currentFollowPosition, raisedBack, targetDistance);
    if (raisedFree > free) {
      rotation = raised;
      back = raisedBack;
      free = raisedFree;
    }
  }
  obstructed = free < targetDistance;
  if (obstructed) {
    currentDistance = qv::Lerp(currentDistance, free, SharpnessFactor(ObstructionSharpness, deltaTime));
  } else {
    currentDistance = qv::Lerp(currentDistance, targetDistance, SharpnessFactor(DistanceMovementSharpness, deltaTime));
  }
  transform().SetPositionAndRotation(currentFollowPosition + back * currentDistance, rotation);
  HideCharactersNearTheLens();
}

void ExampleCharacterCamera::LateUpdate() {
  if (!isPlayerFinish || !hasFinishSpot) return;
  const float deltaTime = qv::Time::DeltaTime();
  qv::Vec3 position = qv::Lerp(transform().position(), finishSpot, qv::Clamp01(kFinishMoveRate * deltaTime));
  qv::Quat rotation =
      qv::Slerp(transform().rotation(), qv::Euler(kFinishPitch, kFinishYaw, 0), kFinishTurnRate * deltaTime);
  transform().SetPositionAndRotation(position, rotation);
  HideCharactersNearTheLens();
}

// Measured to the middle of the body: the characters beside the player and ahead of it stay, those
// behind it, between it and the lens, go.
void ExampleCharacterCamera::HideCharactersNearTheLens() const {
  if (!pooler) return;
  constexpr float kBodyMiddle = 0.8f;
  const float clearance = currentDistance - kBehindThePlayer;
  const qv::Vec3 lens = transform().position();
  for (const qv::Ref<qv::GameObject>& character : pooler->allDinoPool) {
    if (!character || character->CompareTag("Player") || character->transform().childCount() == 0) continue;
    const qv::Transform& body = character->transform().GetChild(0);
    qv::Transform* model = body.Find("Model");
    if (!model) continue;
    const bool clear = qv::Magnitude(body.position() + body.up() * kBodyMiddle - lens) >= clearance;
    if (model->gameObject().activeSelf() != clear) model->gameObject().SetActive(clear);
  }
}

// Returns how far the camera can go from the followed point. If an ignored collider is hit at 0.5,
// the next cast starts at 0.55; a wall 2 further on then gives 2.55.
float ExampleCharacterCamera::ObstructedDistance(qv::Vec3 from, qv::Vec3 direction, float distance) const {
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world());
  float travelled = 0;
  for (int cast = 0; cast < kMaxObstructionCasts && travelled < distance; ++cast) {
    // A sphere keeps the camera's surroundings clear of walls, which a thin ray could pass
    // closely. Only the distance still left is searched.
    auto hit = physics.physics().SphereCast(from + direction * travelled, ObstructionCheckRadius, direction,
                                            distance - travelled, ObstructionLayers);
    if (!hit) return distance;
    if (!IsIgnored(physics.ColliderOf(hit->body))) return travelled + hit->distance;
    // The character's own colliders: look on from just past them.
    travelled += hit->distance + kCastRestartGap;
  }
  // Reached when the casts run out or the last gap steps past the end: 5.98 plus 0.05 is 6.03,
  // which is cut back to a distance of 6.
  return std::min(travelled, distance);
}

// Characters never count: the camera would jump at every bot running past; it sees over the crowd.
// Nor does what shows nothing (a guard over a fence, an invisible wall): it hides nothing, and
// pulling in for it put the camera in the player's back. Ground always counts, seen or not: the
// camera never goes under the course.
bool ExampleCharacterCamera::IsIgnored(const qv::Collider* collider) const {
  if (collider && collider->GetComponent<qv::MotorDriver>()) return true;
  if (collider && !collider->CompareTag("Ground") && !collider->gameObject().GetComponentInChildren<qv::MeshRenderer>()) {
    return true;
  }
  return std::any_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                     [collider](const qv::Ref<qv::Collider>& ignored) { return ignored.Get() == collider; });
}

}  // namespace quorvix
