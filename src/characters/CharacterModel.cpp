/*
 * Builds the models and gives each direct child of the holder its own Animator in Awake, ahead of
 * CharacterController::Start, which asks CharacterAnimation for the one matching the player's
 * skin.
 */
#include "characters/CharacterModel.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "profile/CharacterModelBuilder.h"

namespace quorvix {

QV_COMPONENT(CharacterModel, fields.Add("animatorController", &CharacterModel::animatorController));

void CharacterModel::Awake() {
  qv::GameObject& holder = CharacterModelBuilder::BuildModelHolder(transform());
  for (qv::Transform* model : holder.transform().children()) {
    auto& animator = model->gameObject().AddComponent<qv::Animator>();
    if (animatorController) animator.SetController(animatorController);
  }
}

}  // namespace quorvix
