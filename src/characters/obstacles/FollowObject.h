#pragma once
// Keeps its object at the target's position every frame.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class FollowObject : public qv::Component {
 public:
  qv::Ref<qv::Transform> target;

 protected:
  void Update() override;
};

}  // namespace quorvix
