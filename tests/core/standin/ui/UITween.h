#pragma once
// Stand-in for the pop tweens until they are in the build: the end scale at once.
#include <functional>

#include "platform/engine/Transform.h"

namespace quorvix {

class UITween {
 public:
  static void Popup(qv::Transform& transform) { transform.SetLocalScale(qv::Vec3(1)); }
  static void PopUpWithCallBack(qv::Transform& transform, const std::function<void()>& action) {
    Popup(transform);
    if (action) action();
  }
  static void PopDown(qv::Transform& transform) { transform.SetLocalScale(qv::Vec3(0)); }
};

}  // namespace quorvix
