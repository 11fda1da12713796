#include "core/Seat.h"

#include "platform/engine/GameObject.h"
#include "profile/CharacterModelBuilder.h"

namespace quorvix {

void Seat::Awake() {
  if (!tile && transform().childCount() > 0) tile = &transform().GetChild(0).gameObject();
  if (!character) character = &CharacterModelBuilder::BuildModelHolder(transform()).transform();
}

}  // namespace quorvix
