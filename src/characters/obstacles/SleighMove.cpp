#include "characters/obstacles/SleighMove.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(SleighMove, ObjectMove2Point::AddFields(fields));

void SleighMove::OnCycleStart() {
  // A copy: a child's enable step may change the list of children.
  std::vector<qv::Transform*> children = transform().children();
  for (qv::Transform* child : children) {
    child->gameObject().SetActive(false);
    child->gameObject().SetActive(true);
  }
}

}  // namespace quorvix
