/*
 * Per-frame steering shared by brains that keep their own state: timer, inputs and direction
 * belong to the caller and are updated through references. Reacting accumulates frame time once
 * the round runs, and Steer turns the controller's answers into a single SetInputs call.
 * FinishRunOutZ needs a live DestinationManager, since it reads the finish from it.
 */
#include "characters/race/RaceSteering.h"

#include "characters/destination/DestinationManager.h"
#include "core/RoundReports.h"
#include "platform/engine/Time.h"

namespace quorvix {

bool RaceSteering::Reacting(float& timer, float randTime) {
  if (RoundStarting()) return false;
  timer += qv::Time::DeltaTime();
  return timer > randTime;
}

void RaceSteering::Steer(BaseAIController& character, AICharacterInputs& inputs, qv::Vec3& currentDirection,
                         float lastposZ, qv::GameObject& brain) {
  const qv::Vec3 position = character.GetCurrentPosition();
  qv::Vec3 toTarget = character.GetCurrentDestination() - position;
  toTarget.y = 0;
  // At 2 units the square is 4, below 6.25, so the next destination is requested; the branch below
  // reads it again and steers by it in this same call.
  if (qv::SqrMagnitude(toTarget) < kArrivedSqr) character.GetNewDestination();
  const qv::Vec3 forward = character.Motor->CharacterForward();

  if (character.atFinishLine()) {
    inputs.LookVector = forward;
    inputs.MoveVector = forward;
    if (character.transform().position().z > lastposZ) brain.SetActive(false);
  } else if (character.ReadyToJump()) {
    // Look and move keep the values of the previous call.
    inputs.StartJump = true;
  } else {
    // Level, so that a target above or below turns the bot without tipping it over.
    qv::Vec3 direction = character.GetCurrentDestination() - position;
    direction.y = 0;
    currentDirection = qv::Normalized(direction);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = forward;
  }
  // Placed after the branches so that it overrides the movement set by them, run-out included.
  if (character.isBouncing) inputs.MoveVector = qv::Vec3(0);
  character.SetInputs(inputs);
}

bool RaceSteering::AskFirstDestination(BaseAIController& character) {
  if (!character.isActiveAndEnabled()) return false;
  character.GetNewDestination();
  return true;
}

float RaceSteering::FinishRunOutZ() { return DestinationManager::Instance()->GetFinishPos().z + kRunOutPastFinish; }

}  // namespace quorvix
