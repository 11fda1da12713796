#pragma once
// A belt of platform elements, its children: they travel forward along the top, sink at the far
// end and come back at the near end. The belt measures the loop from its first and last element.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace quorvix {

class ConveyorBeltElement;

class ConveyorBelt : public qv::Component {
 public:
  std::vector<qv::Ref<ConveyorBeltElement>> conveyorBelts;  // in child order
  float destroyLocalPosZ = 0;  // the first element's local z: elements sink from there
  float destroyLocalPosY = 0;  // how low they sink before coming back
  float respawnLocalPosZ = 0;  // the last element's local z: where they come back
  float sizeOfElement = 0.5f;
  float speedMove = 5;  // units per second, handed to every element

 protected:
  void Awake() override;
};

}  // namespace quorvix
