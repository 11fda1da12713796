/*
 * Picks the arrow's height once in Start, then each frame turns it to the camera and, if bobbing
 * is on and it has a parent, places it above that parent in world space.
 */
#include "characters/obstacles/Arrow.h"

#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/scene/SceneCamera.h"

namespace quorvix {

QV_COMPONENT(Arrow, fields.Add("isPingPong", &Arrow::isPingPong));

void Arrow::Start() {
  if (qv::SceneCamera* camera = qv::SceneCamera::Main()) CameraT = &camera->transform();
  PlayerDataManager* roster = PlayerDataManager::Instance();
  height = roster && roster->showName ? kHeightWithName : kHeightWithoutName;
}

void Arrow::Update() {
  if (CameraT) transform().LookAt(CameraT->position(), CameraT->up());
  qv::Transform* parent = transform().parent();
  if (!isPingPong || !parent) return;
  qv::Vec3 base = parent->position();
  // Swings between 0 and 0.2, so with names shown the arrow moves between 1.5 and 1.7 above the
  // parent.
  float bob = qv::PingPong(static_cast<float>(qv::Time::GameTime()) * kBobSpeed, kBobHeight);
  transform().SetPosition(qv::Vec3(base.x, base.y + height + bob, base.z));
}

}  // namespace quorvix
