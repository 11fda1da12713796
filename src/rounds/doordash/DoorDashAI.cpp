/*
 * Steers a Door Dash bot from frame to frame: it keeps a destination, turns back from a door found
 * solid, spaces out its jumps and runs on past the finish. NewDestination records which door the
 * bot is aiming at, and Update compares that with what the registry has learned, so a bot can
 * react even when another one hit the door first. The resulting inputs go to the controller at the
 * end of Update.
 */
#include "rounds/doordash/DoorDashAI.h"

#include "characters/destination/DestinationManager.h"
#include "characters/race/RaceSteering.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(DoorDashAI, BaseAI::AddFields(fields));

namespace {
float Now() { return static_cast<float>(qv::Time::GameTime()); }
}  // namespace

void DoorDashAI::Awake() {
  Characters = gameObject().GetComponentInChildren<DoorDashAIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, RaceSteering::kMaxReactionSeconds);
}

void DoorDashAI::OnEnable() {
  BaseAI::OnEnable();
  waitTime = Now() + kJumpInterval;
  if (!Characters) return;
  // A controller that is not active yet gets its first destination in Start instead.
  firstDestinationPending = !Characters->isActiveAndEnabled();
  if (!firstDestinationPending) NewDestination();
  DressFromRoster(*Characters, Characters->GetIndex());
}

void DoorDashAI::Start() {
  BaseAI::Start();
  if (firstDestinationPending && Characters) NewDestination();
  firstDestinationPending = false;
  lastposZ = DestinationManager::Instance()->GetFinishPos().z + kRunOutPastFinish;
}

void DoorDashAI::NewDestination() {
  Characters->GetNewDestination();
  const DestinationManager& registry = *DestinationManager::Instance();
  const int index = Characters->currentIndex;
  // The range test comes first because the registry is asked by index; -1 means no door.
  aimedDoor = index >= 0 && index <= registry.GetLastIndex() && registry.isDoorDash(index) ? index : -1;
}

bool DoorDashAI::AimedDoorFoundSolid() const {
  if (aimedDoor < 0 || Characters->currentIndex != aimedDoor) return false;
  const Destination& door = DestinationManager::Instance()->Destinations.at(aimedDoor);
  return door.HasCollideWDoor() && door.IsDoorSolid();
}

void DoorDashAI::Update() {
  if (!Characters || !RaceSteering::Reacting(timer, randTime)) return;
  DoorDashAIController& character = *Characters;
  const qv::Vec3 position = character.GetCurrentPosition();
  qv::Vec3 toTarget = character.GetCurrentDestination() - position;
  toTarget.y = 0;
  if (qv::SqrMagnitude(toTarget) < kArrivedSqr) {
    NewDestination();
  } else if (AimedDoorFoundSolid()) {
    // Cleared first, so the bot backs off once for this door and not again on the next frame.
    aimedDoor = -1;
    character.BackOffFromSolidDoor();
  }
  const qv::Vec3 forward = character.Motor->CharacterForward();

  if (character.atFinishLine()) {
    inputs.LookVector = forward;
    inputs.MoveVector = forward;
    if (character.transform().position().z > lastposZ) gameObject().SetActive(false);
  } else {
    if (character.ReadyToJump() && Now() > waitTime) {
      inputs.StartJump = true;
      waitTime = Now() + kJumpInterval;
    }
    // Worked out again because the destination may have changed above. The bot moves the way it
    // faces while looking at the target, so it turns towards it in a curve.
    qv::Vec3 direction = character.GetCurrentDestination() - position;
    direction.y = 0;
    currentDirection = qv::Normalized(direction);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = forward;
  }
  character.SetInputs(inputs);
}

}  // namespace quorvix
