#pragma once
// A punching hand: after its delay it shoots out along its local x, holds, pulls back and rests,
// one punch every 2.3 s.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class HandPunch : public qv::Component {
 public:
  static constexpr float kReach = 4;            // local x at full stretch
  static constexpr float kPunchSeconds = 0.4f;  // out, and again back
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kRestSeconds = 1;

  qv::Ref<qv::Transform> handTransform;
  float timeDelay = 0;

 protected:
  void Start() override;

 private:
  void StartPunching();
};

}  // namespace quorvix
