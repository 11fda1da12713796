#include "rounds/blockparty/ObstacleMover.h"

#include <algorithm>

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

// The hold and the turn go with the travel, step by step: turned frame by frame, a row would climb
// for more or fewer steps before it levels out, and its wall would stand higher or lower with the
// frame rate.
void ObstacleMover::FixedUpdate() {
  const float step = qv::Time::FixedDeltaTime();
  qv::Vec3 position = transform().position() + transform().forward() * (step * moveSpeed);
  position.y = std::min(position.y, Height + kHoldAbove);
  transform().SetPosition(position);
  if (position.y >= Height) rotate = true;
  if (rotate && t < 1) {
    t = std::min(1.f, t + step * rotateSpeed);
    transform().SetRotation(qv::Slerp(transform().rotation(), qv::LookRotation(-qv::axis::forward), t));
  }
}

void ObstacleMover::Update() {
  if (transform().position().z < kRetireZ) gameObject().SetActive(false);
}

}  // namespace quorvix
