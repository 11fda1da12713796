#pragma once
// Fades and gates a whole subtree: alphas multiply down the tree, and any group below which
// interaction or raycasts are off turns them off for everything under it.
#include "platform/engine/Component.h"

namespace qv {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when an enabled group on the object or an ancestor turns interaction off.
  static bool InteractableOf(const GameObject& object);
};

}  // namespace qv
