#pragma once
// One see-saw plank: a platform mover that tilts toward the side where characters stand on it, up to
// its tilt limit, and drifts back to level once it has been left alone for a second.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix {

class SeeSaw : public qv::Component, public qv::MoverController {
 public:
  static constexpr float kRotationVelocity = 6.2f;  // degrees per second
  static constexpr float kSettleSeconds = 1;        // unloaded time before levelling
  static constexpr float kLevelTolerance = 0.1f;    // degrees of roll that count as level

  // Characters standing on the plank, by their motor transform.
  void OnCharacterEnter(qv::Transform& Position);
  // Removes the first occurrence only; a character that is not listed changes nothing.
  void OnCharacterLeave(qv::Transform& Position);
  void UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) override;

  qv::Ref<qv::PhysicsMover> Mover;
  std::vector<qv::Ref<qv::Transform>> DinosTransform;
  qv::Bounds Bounds;  // world box of the plank's box collider at scene start
  bool startRotate = false;
  float maxRotationAnlge = 15;  // tilt limit, degrees
  float maxRotationVelocity = kRotationVelocity;
  float minRotaionVelocity = -kRotationVelocity;
  int amount = 0;
  float noContactTime = 0;  // seconds
  float eulerZ = 0;
  float rotationZ = 0;

 protected:
  void Start() override;

 private:
  qv::Quat Unloaded(qv::Quat r, float e, float deltaTime);
  qv::Quat Loaded(qv::Quat r, float e, float deltaTime);
  float Load() const;
};

}  // namespace quorvix
