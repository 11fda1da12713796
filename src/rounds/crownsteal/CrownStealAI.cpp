/*
 * Drives a Crown Steal bot from its enabling to its inputs for each frame. Awake links the brain
 * to its controller and the round's manager, and Update waits out the round start and the reaction
 * delay, then renews the destination, steers and sends the inputs. The crown calls EquipCrown and
 * UnequipCrown on a steal, and the hasCrown flag they set is what the controller passes on when it
 * asks for a destination.
 */
#include "rounds/crownsteal/CrownStealAI.h"

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/ToolUtils.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealManager.h"

namespace quorvix {

QV_COMPONENT(CrownStealAI, BaseAI::AddFields(fields).Add("crownHolderTransform", &CrownStealAI::crownHolderTransform));

void CrownStealAI::Awake() {
  Starting = true;
  Characters = gameObject().GetComponentInChildren<CrownStealAIController>(true);
  if (Characters) {
    Characters->crownStealAI = this;
    Characters->crownStealManager = world().FindObjectOfType<CrownStealManager>(true);
  }
  timer = 0;
  inputs = AICharacterInputs{};
  randTime = qv::Random::Range(0.f, 1.f);
}

void CrownStealAI::OnEnable() {
  BaseAI::OnEnable();
  Starting = true;
  if (!Characters) return;
  // Held as a Ref and tested again when the delay ends, as the controller may be gone by then.
  qv::Ref<CrownStealAIController> controller = Characters;
  ToolUtils::DelayFunction(*this, [controller] {
    if (controller) controller->GetNewDestination();
  }, kFirstDestinationDelay);
  DressFromRoster(*Characters, Characters->GetIndex());
}

void CrownStealAI::EquipCrown(Crown& crown) {
  if (hasCrown) return;
  hasCrown = true;
  crownTransform = &crown;
  crown.transform().SetParent(crownHolderTransform.Get(), false);
}

void CrownStealAI::UnequipCrown() {
  if (!hasCrown) return;
  // Cleared before the delayed request, so that the new destination is chosen for a bot without a
  // crown.
  hasCrown = false;
  crownTransform = nullptr;
  qv::Ref<CrownStealAIController> controller = Characters;
  ToolUtils::DelayFunction(*this, [controller] {
    if (controller) controller->GetNewDestination();
  }, qv::Random::Range(kNewDestinationMin, kNewDestinationMax));
}

void CrownStealAI::Update() {
  if (!Characters || RoundStarting()) return;
  Starting = false;
  timer += qv::Time::DeltaTime();
  // Until the delay is over no inputs are sent, and no hold time is counted either.
  if (timer <= randTime) return;
  CrownStealAIController& character = *Characters;
  const qv::Vec3 position = character.GetCurrentPosition();
  qv::Vec3 toDestination = character.GetCurrentDestination() - position;
  toDestination.y = 0;
  // timeStartMoveToDest is a deadline on this timer: a destination taken at 4 s expires after 7 s.
  // It begins at 0, so the first frame past the reaction delay takes a destination at once.
  if (qv::SqrMagnitude(toDestination) < kArrivedSqr || timer > timeStartMoveToDest) {
    character.GetNewDestination();
    timeStartMoveToDest = timer + timeLimitMoveToDest;
  }
  // On a jump frame the look and move vectors keep their values from the frame before.
  if (character.ReadyToJump()) {
    inputs.StartJump = true;
  } else {
    currentDirection = qv::Normalized(character.GetCurrentDestination() - position);
    inputs.LookVector = currentDirection;
    // The bot moves the way it faces, not straight at the destination, so its path bends while it
    // turns.
    inputs.MoveVector = character.GetMotor()->CharacterForward();
  }
  if (character.isBouncing) inputs.MoveVector = qv::Vec3(0);
  character.SetInputs(inputs);
  if (hasCrown) timeHoldCrown += qv::Time::DeltaTime();
}

}  // namespace quorvix
