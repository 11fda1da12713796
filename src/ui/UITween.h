#pragma once
// The interface's scale pops, all linear, on game time. Each returns its sequence.
#include <functional>

#include "platform/tween/Tween.h"

namespace qv {
class Transform;
}  // namespace qv

namespace quorvix {

class UITween {
 public:
  using Action = std::function<void()>;

  static constexpr float kPopStepSeconds = 0.15f;

  // 1.2, 0.8, then 1, a step each.
  static qv::Tween Popup(qv::Transform& transform);
  static qv::Tween Popup(qv::Transform& transform, float size, float size2, float size3);
  static qv::Tween PopUpWithCallBack(qv::Transform& transform, Action action);
  // 1.2 in 0.1 s, then 0 in 0.3 s.
  static qv::Tween PopDown(qv::Transform& transform);
  static qv::Tween PopDownWithCallBack(qv::Transform& transform, Action action);
  // 0.7 in 0.2 s.
  static qv::Tween BounceDown(qv::Transform& transform);
};

}  // namespace quorvix
