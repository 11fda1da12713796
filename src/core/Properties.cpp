/*
 * Keeps one roster entry's state: Respawn resets the match flags but not name, skin or index, and
 * GetNewSkinInstance hands out a separate Skin.
 */
#include "core/Properties.h"

namespace quorvix {

Properties::Properties(std::shared_ptr<Skin> skin, bool alive, int32_t index, std::string name)
    : Alive(alive), index(index), BotName(std::move(name)), skin(std::move(skin)) {}

void Properties::Respawn() {
  Player = false;
  Alive = true;
  Rank = kNotPlaced;
}

std::shared_ptr<Skin> Properties::GetNewSkinInstance() const {
  return skin ? std::make_shared<Skin>(*skin) : nullptr;
}

}  // namespace quorvix
