/*
 * Picks an animator by its position in the child search: Dragon takes slot 1, Bird slot 2, and any
 * other type slot 0.
 */
#include "characters/CharacterAnimation.h"

#include <vector>

namespace quorvix {

qv::Animator* CharacterAnimation::ForModel(const qv::GameObject& character, CharacterModelType modelType) {
  std::vector<qv::Animator*> animators = character.GetComponentsInChildren<qv::Animator>(true);
  size_t slot = 0;
  if (modelType == CharacterModelType::Dragon) slot = 1;
  if (modelType == CharacterModelType::Bird) slot = 2;
  return slot < animators.size() ? animators[slot] : nullptr;
}

}  // namespace quorvix
