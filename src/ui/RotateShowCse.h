#pragma once
// The lobby turntable: shows the player's character, spun by horizontal swipes that slow down by
// themselves.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace qv {
class Animator;
}  // namespace qv

namespace quorvix {

class RotateShowCse : public qv::Component {
 public:
  static constexpr float SWIPE_THRESHOLD = 20;  // pixels
  static constexpr float kMaxAccel = 1000;      // degrees per second

  // Sets the animator's "animation"; the dragon's controller numbers its clips differently.
  void SetAnimation(int animId);

  qv::Ref<qv::Animator> anim;
  bool isAutoSetAnim = false;
  bool isAutoSetSkin = true;
  int defaultAnimId = 3;
  float factorRotateForce = 0.4f;
  qv::Vec2 fingerDownPos{0};  // the latest point of the swipe
  qv::Vec2 fingerUpPos{0};    // where the swipe was last measured from
  bool detectSwipeOnlyAfterRelease = false;
  float accel = 0;  // degrees per second about the vertical axis
  bool isTriggerByCollider = false;
  bool isStartRotate = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ReadPointers();
  void OnPointerBegan(qv::Vec2 point);
  void OnPointerMoved(qv::Vec2 point);
  void OnPointerEnded(qv::Vec2 point);
  void CheckSwipe();
  bool HitsCollider(qv::Vec2 point) const;
};

}  // namespace quorvix
