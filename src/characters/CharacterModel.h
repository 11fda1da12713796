#pragma once
// The character's three models (dino, dragon, bird), built under this object when it is created,
// each with an animator playing `animatorController`. The skinned bodies are made by code and have
// no mesh names, so character prefabs carry this component instead of the models.
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace quorvix {

class CharacterModel : public qv::Component {
 public:
  std::shared_ptr<const qv::AnimatorController> animatorController;  // null: the models do not animate

 protected:
  void Awake() override;
};

}  // namespace quorvix
