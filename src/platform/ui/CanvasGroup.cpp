/*
 * Registers the group's fields and answers whether an object may be interacted with by walking
 * from it up to the root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace qv {

QV_COMPONENT(CanvasGroup, fields.Add("alpha", &CanvasGroup::alpha)
                              .Add("interactable", &CanvasGroup::interactable)
                              .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts));

bool CanvasGroup::InteractableOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      // One closed group decides: an interactable group nearer the object cannot reopen it.
      if (group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

}  // namespace qv
