#pragma once
// The player's orbit camera: follows a point at a distance, turns with swipes, pulls in when
// geometry hides the character, hides the characters right in front of its lens, and once the
// player has finished a race moves to a spot past the finish line, looking back along the course.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace quorvix {

class Pooler;

class ExampleCharacterCamera : public qv::Component {
 public:
  float DefaultDistance = 6;
  float MinDistance = 0;
  float MaxDistance = 10;
  float DistanceMovementSpeed = 5;
  float DistanceMovementSharpness = 10;
  float DefaultVerticalAngle = 20;  // degrees
  float MinVerticalAngle = -90;
  float MaxVerticalAngle = 90;
  float RotationSpeed = 1;
  float RotationSharpness = 10000;
  float FollowingSharpness = 10000;
  bool InvertX = false;
  bool InvertY = false;
  float ObstructionCheckRadius = 0.2f;
  uint32_t ObstructionLayers = qv::kAllLayers;
  float ObstructionSharpness = 10000;
  std::vector<qv::Ref<qv::Collider>> IgnoredColliders;
  float LowestY = -20;  // the followed point's lowest height: below it the camera waits, above the water

  static constexpr float kFinishSpotHeight = 7;
  static constexpr float kFinishSpotBehind = 9;
  static constexpr float kFinishPitch = 16;
  static constexpr float kFinishYaw = -180;
  static constexpr float kFinishMoveRate = 5;
  static constexpr float kFinishTurnRate = 10;
  // A character this much nearer the lens than the player is behind it: it fills the bottom of the
  // view and hides the player's own ground, so its model is hidden until it is farther again.
  static constexpr float kBehindThePlayer = 0.6f;

  void SetFollowTransform(qv::Transform& target);
  qv::Transform* FollowTransform() const { return followTransform.Get(); }
  // zoomInput changes the distance; rotationInput.x turns about the followed point's up, .y pitches.
  void UpdateWithInput(float deltaTime, float zoomInput, qv::Vec3 rotationInput);
  // The ranking flow's call once the player has finished a race: from now on the camera spectates.
  void PlayerFinish() { isPlayerFinish = true; }
  bool IsObstructed() const { return obstructed; }
  float CurrentDistance() const { return currentDistance; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  float ObstructedDistance(qv::Vec3 from, qv::Vec3 direction, float distance) const;
  bool IsIgnored(const qv::Collider* collider) const;
  void HideCharactersNearTheLens() const;

  qv::Ref<qv::Transform> followTransform;
  qv::Vec3 planarDirection{0, 0, 1};
  qv::Vec3 currentFollowPosition{0};
  qv::Vec3 followedUp{0, 1, 0};
  float targetDistance = 6;
  float currentDistance = 6;
  float targetVerticalAngle = 20;
  bool obstructed = false;
  bool hasFinishSpot = false;
  qv::Vec3 finishSpot{0};
  bool isPlayerFinish = false;
  qv::Ref<Pooler> pooler;  // the round's characters
};

}  // namespace quorvix
