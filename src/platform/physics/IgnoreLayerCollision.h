#pragma once
// Two layers whose colliders pass through each other, for the world's physics from the moment the
// component is created on. Like the world's gravity the rule stays after its scene is gone, so
// rounds give it layers of their own.
#include "platform/engine/Component.h"

namespace qv {

class IgnoreLayerCollision : public Component {
 public:
  int layerA = 0;
  int layerB = 0;

 protected:
  void Awake() override;
};

}  // namespace qv
