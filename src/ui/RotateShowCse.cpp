/*
 * Turns horizontal swipes into a spin that dies down, and sets the character's skin and animation
 * on enable. Each Update applies and damps the current accel before it reads touches and the
 * mouse, so a swipe shows from the next frame on. Both inputs meet in the OnPointer methods, and
 * CheckSwipe turns the distance between fingerUpPos and fingerDownPos into speed. Fingers and
 * mouse share these two points and isStartRotate.
 */
#include "ui/RotateShowCse.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/ui/UiSystem.h"
#include "profile/SkinManager.h"

namespace quorvix {

QV_COMPONENT(RotateShowCse, fields.Add("anim", &RotateShowCse::anim)
                                .Add("isAutoSetAnim", &RotateShowCse::isAutoSetAnim)
                                .Add("isAutoSetSkin", &RotateShowCse::isAutoSetSkin)
                                .Add("defaultAnimId", &RotateShowCse::defaultAnimId)
                                .Add("factorRotateForce", &RotateShowCse::factorRotateForce)
                                .Add("detectSwipeOnlyAfterRelease", &RotateShowCse::detectSwipeOnlyAfterRelease)
                                .Add("isTriggerByCollider", &RotateShowCse::isTriggerByCollider));

void RotateShowCse::OnEnable() {
  if (isAutoSetSkin && SkinManager::Instance()) {
    SkinManager::ApplyCharacterSkin(transform(), *SkinManager::Instance()->GetPlayerSkin());
  }
  if (isAutoSetAnim) SetAnimation(defaultAnimId);
}

void RotateShowCse::SetAnimation(int animId) {
  const SkinManager* skins = SkinManager::Instance();
  if (skins && skins->GetPlayerSkin()->characterModelType == CharacterModelType::Dragon) {
    // Clip 2 becomes 5, 12 becomes 16, and any other id, the default 3 included, becomes 17.
    animId = animId == 2 ? 5 : animId == 12 ? 16 : 17;
  }
  if (anim) anim->SetInteger("animation", animId);
}

void RotateShowCse::Update() {
  const float frame = qv::Time::DeltaTime();
  transform().Rotate(qv::Vec3{0, accel * frame, 0});
  if (std::abs(accel) > 1) {
    // At factor 0.4 and 60 frames a second, 300 drops by 2 in one frame. The loss shrinks with the
    // speed and would not reach zero by itself, so speeds of 1 or less are cut to 0.
    accel -= frame * accel * factorRotateForce;
  } else {
    accel = 0;
  }
  ReadPointers();
}

void RotateShowCse::ReadPointers() {
  for (int index = 0; index < qv::Input::touchCount(); ++index) {
    const qv::Touch& touch = qv::Input::GetTouch(index);
    switch (touch.phase) {
      case qv::TouchPhase::Began:
        OnPointerBegan(touch.position);
        break;
      case qv::TouchPhase::Moved:
        OnPointerMoved(touch.position);
        break;
      case qv::TouchPhase::Ended:
        OnPointerEnded(touch.position);
        break;
      case qv::TouchPhase::Stationary:
      case qv::TouchPhase::Canceled:
        break;
    }
  }
  // The desktop's mouse swipes like a finger.
  const qv::Vec2 mouse = qv::Input::mousePosition();
  if (qv::Input::GetMouseButtonDown(0)) {
    OnPointerBegan(mouse);
  } else if (qv::Input::GetMouseButtonUp(0)) {
    OnPointerEnded(mouse);
  } else if (qv::Input::GetMouseButton(0) && mouse != fingerDownPos) {
    // Reached only when the held mouse is away from the last stored point, so holding it still
    // does nothing.
    OnPointerMoved(mouse);
  }
}

void RotateShowCse::OnPointerBegan(qv::Vec2 point) {
  fingerUpPos = point;
  fingerDownPos = point;
  if (isTriggerByCollider && HitsCollider(point)) isStartRotate = true;
}

void RotateShowCse::OnPointerMoved(qv::Vec2 point) {
  // With detectSwipeOnlyAfterRelease the points stay as they were at the press, and the whole
  // swipe is measured once at the end.
  if ((isTriggerByCollider && !isStartRotate) || detectSwipeOnlyAfterRelease) return;
  fingerDownPos = point;
  CheckSwipe();
}

void RotateShowCse::OnPointerEnded(qv::Vec2 point) {
  fingerDownPos = point;
  CheckSwipe();
  isStartRotate = false;
}

void RotateShowCse::CheckSwipe() {
  const float swipe = fingerDownPos.x - fingerUpPos.x;
  // Short moves are not lost: fingerUpPos stays until the threshold is passed, so 15 pixels and
  // then 10 more count as 25.
  if (std::abs(swipe) <= SWIPE_THRESHOLD) return;
  // A swipe to the right lowers accel: 50 pixels from rest gives -50. Further swipes add up to the
  // limit.
  accel = std::clamp(accel - swipe, -kMaxAccel, kMaxAccel);
  fingerUpPos = fingerDownPos;
}

bool RotateShowCse::HitsCollider(qv::Vec2 point) const {
  const qv::SceneCamera* camera = qv::SceneCamera::Main(world());
  if (!camera) return false;
  const qv::Vec2 screen = qv::UiSystem::Get().screenSize();
  // Camera rays count pixels from the top; input counts them from the bottom.
  const qv::Ray ray = camera->View().ScreenPointToRay({point.x, screen.y - point.y}, screen);
  return qv::PhysicsSystem::Of(world()).physics().Raycast(ray.origin, ray.direction, camera->farClipPlane).has_value();
}

}  // namespace quorvix
