/*
 * Derives the loop's limits from the child elements in Awake and hands each the belt's speed,
 * replacing its own. Child order matters: the first element marks the far end and the last the
 * near end.
 */
#include "characters/obstacles/ConveyorBelt.h"

#include "characters/obstacles/ConveyorBeltElement.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(ConveyorBelt,
             fields.Add("sizeOfElement", &ConveyorBelt::sizeOfElement).Add("speedMove", &ConveyorBelt::speedMove));

void ConveyorBelt::Awake() {
  conveyorBelts.clear();
  for (qv::Transform* child : transform().children()) {
    if (auto* element = child->gameObject().GetComponent<ConveyorBeltElement>()) conveyorBelts.emplace_back(element);
  }
  // A belt without elements has no loop to measure.
  if (conveyorBelts.empty()) return;
  qv::Vec3 first = conveyorBelts.front()->transform().localPosition();
  destroyLocalPosZ = first.z;
  // With the first element at y 0 and a size of 0.5, elements sink to -0.5.
  destroyLocalPosY = first.y - sizeOfElement;
  respawnLocalPosZ = conveyorBelts.back()->transform().localPosition().z;
  for (const qv::Ref<ConveyorBeltElement>& element : conveyorBelts) element->speedMove = speedMove;
}

}  // namespace quorvix
