/*
 * Tracks the one crown the player may wear and adds up his wearing time, which the ranking reads.
 */
#include "rounds/crownsteal/CrownStealPlayer.h"

#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "rounds/crownsteal/Crown.h"

namespace quorvix {

QV_COMPONENT(CrownStealPlayer,
             ExamplePlayer::AddFields(fields).Add("crownHolderTransform", &CrownStealPlayer::crownHolderTransform));

void CrownStealPlayer::EquipCrown(Crown& crown) {
  if (hasCrown) return;
  hasCrown = true;
  crownTransform = &crown;
  crown.transform().SetParent(crownHolderTransform.Get(), false);
}

// Clears only the flag and the reference: the crown's transform stays where it is parented, and
// the time earned is kept.
void CrownStealPlayer::UnequipCrown() {
  if (!hasCrown) return;
  hasCrown = false;
  crownTransform = nullptr;
}

void CrownStealPlayer::Update() {
  ExamplePlayer::Update();
  // Time before the round has started does not count.
  if (!RoundStarting() && hasCrown) timeHoldCrown += qv::Time::DeltaTime();
}

}  // namespace quorvix
