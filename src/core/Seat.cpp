/*
 * Fills in the seat's missing parts when it wakes: references already set are kept, and only an
 * empty tile or character is derived from the seat's own transform.
 */
#include "core/Seat.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/WorldLabel.h"
#include "profile/CharacterModelBuilder.h"

namespace quorvix {

QV_COMPONENT(Seat, fields.Add("tile", &Seat::tile)
                       .Add("character", &Seat::character)
                       .Add("nameText", &Seat::nameText)
                       .Add("animator", &Seat::animator)
                       .Add("tileDisappearFX", &Seat::tileDisappearFX)
                       .Add("winFX", &Seat::winFX));


void Seat::Awake() {
  // The first child is taken as the tile; with no children the tile stays empty. This comes before
  // the model holder is built, so the lookup sees only the children the seat came with.
  if (!tile && transform().childCount() > 0) tile = &transform().GetChild(0).gameObject();
  if (!character) character = &CharacterModelBuilder::BuildModelHolder(transform()).transform();
}

}  // namespace quorvix
