#include "rounds/blockparty/ObstacleMover.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/scene/InterpolatedPose.h"
#include "rounds/blockparty/ObstacleManager.h"

namespace quorvix {

QV_COMPONENT(ObstacleMover);

void ObstacleMover::Awake() {
  originPos = transform().position();
  originRot = transform().eulerAngles();
}

void ObstacleMover::OnEnable() {
  t = 0;
  rotate = false;
  moveSpeed = ObstacleManager::MovementSpd;
  rotateSpeed = ObstacleManager::rotationSpd;
  Height = ObstacleManager::heightToRotate;
  transform().SetPositionAndRotation(originPos, qv::Euler(originRot));
  if (auto* pose = GetComponent<qv::InterpolatedPose>()) pose->Teleport();
}

void ObstacleMover::FixedUpdate() {
  transform().SetPosition(transform().position() + transform().forward() * (qv::Time::FixedDeltaTime() * moveSpeed));
}

void ObstacleMover::Update() {
  qv::Vec3 position = transform().position();
  if (position.z < kRetireZ) {
    gameObject().SetActive(false);
    return;
  }
  if (position.y >= Height + kHoldAbove) {
    position.y = Height + kHoldAbove;
    transform().SetPosition(position);
  }
  if (position.y >= Height) rotate = true;
  if (rotate && t < 1) {
    t += qv::Time::DeltaTime() * rotateSpeed;
    transform().SetRotation(qv::Slerp(transform().rotation(), qv::LookRotation(-qv::axis::forward), t));
  }
}

}  // namespace quorvix
