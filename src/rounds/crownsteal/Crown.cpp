/*
 * Moves a crown from one character to another on touch and keeps track of who holds it. A valid
 * touch first unlinks the old holder, then starts the cooldown and its effects, and last equips
 * the new holder and stores the reference to it. GetCurCharacterHoldTime reads whichever holder
 * reference is set.
 */
#include "rounds/crownsteal/Crown.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "profile/ToolUtils.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealGameManager.h"
#include "rounds/crownsteal/CrownStealPlayer.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(Crown, fields.Add("rotationSpeed", &Crown::rotationSpeed).Add("psHit", &Crown::psHit));

void Crown::Initial(CrownStealGameManager* gameManager, qv::Transform* holderCharacter, CrownStealAI* ai,
                    CrownStealPlayer* player) {
  crownStealGameManager = gameManager;
  curCharacterControllerHolding = holderCharacter;
  crownStealAI = ai;
  crownStealPlayer = player;
}

float Crown::GetCurCharacterHoldTime() const {
  if (crownStealPlayer) return crownStealPlayer->timeHoldCrown;
  if (crownStealAI) return crownStealAI->timeHoldCrown;
  return 0;
}

void Crown::FixedUpdate() { transform().SetLocalRotation(transform().localRotation() * qv::Euler(rotationSpeed)); }

void Crown::OnTriggerEnter(qv::Collider& other) {
  // The holder is recognised by its collider's transform, the same one that is stored below after
  // a steal.
  if (!canCollide || &other.transform() == curCharacterControllerHolding.Get()) return;
  CrownStealAI* bot = nullptr;
  CrownStealPlayer* thief = nullptr;
  if (other.CompareTag("DInos")) {
    bot = other.gameObject().GetComponentInParent<CrownStealAI>();
    // Turned away before anything changes: EquipCrown ignores a bot that already holds a crown, so
    // going on would take this crown from its holder without passing it over.
    if (!bot || bot->HasCrown()) return;
  } else if (other.CompareTag("Player")) {
    thief = other.gameObject().GetComponentInParent<CrownStealPlayer>();
    if (!thief || thief->HasCrown()) return;
  } else {
    return;
  }
  // Must come before the new holder is stored, because it clears both holder references.
  Unlink();
  canCollide = false;
  ToolUtils::DelayFunction(*this, [this] { canCollide = true; }, timeCooldownActiveCollide);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(audioSource);

  curCharacterControllerHolding = &other.transform();
  if (psHit) {
    psHit->transform().SetPosition(other.ClosestPoint(transform().position()));
    psHit->Play();
  }
  if (bot) {
    bot->EquipCrown(*this);
    crownStealAI = bot;
  } else {
    thief->EquipCrown(*this);
    crownStealPlayer = thief;
  }
}

// Clears the holder's side as well as the crown's. A bot goes through UnequipCrown, which also
// schedules its next destination; the player's fields are reset directly. The crown keeps its
// parent until the next EquipCrown.
void Crown::Unlink() {
  if (CrownStealAI* holder = crownStealAI.Get()) holder->UnequipCrown();
  if (CrownStealPlayer* holder = crownStealPlayer.Get()) {
    holder->hasCrown = false;
    holder->crownTransform = nullptr;
  }
  crownStealAI = nullptr;
  crownStealPlayer = nullptr;
}

}  // namespace quorvix
