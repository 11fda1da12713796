/*
 * Polls the controller once per frame and answers with one SetInputs call. Awake finds the
 * controller and draws the reaction delay, OnEnable and Start settle the first destination between
 * them, and Update holds Steer back until the delay is over. The inputs struct persists between
 * frames, so a branch that leaves a field alone repeats its last value.
 */
#include "characters/seesaw/SeeSawAI.h"

#include "characters/destination/DestinationManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(SeeSawAI, BaseAI::AddFields(fields)
                           .Add("stepHandling", &SeeSawAI::stepHandling)
                           .Add("ledgeHandling", &SeeSawAI::ledgeHandling)
                           .Add("intHandling", &SeeSawAI::intHandling)
                           .Add("safeMove", &SeeSawAI::safeMove)
                           .Add("Starting", &SeeSawAI::Starting)
                           .Add("ending", &SeeSawAI::ending));

void SeeSawAI::Awake() {
  Characters = gameObject().GetComponentInChildren<SeeSawAIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  // Drawn once per bot, so that bots set off at different moments; switching the brain off and on
  // keeps both the delay and the time already counted.
  randTime = qv::Random::Range(0.f, kMaxReactionSeconds);
}

void SeeSawAI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  // On the first activation the brain on the root is enabled before the controller below it.
  firstDestinationPending = !Characters->isActiveAndEnabled();
  if (!firstDestinationPending) Characters->GetNewDestination();
  DressFromRoster(*Characters, Characters->GetIndex());
}

void SeeSawAI::Start() {
  BaseAI::Start();
  // By now the controller can take the request that OnEnable had to postpone. Clearing the flag
  // afterwards leaves a single first request, whichever of the two made it.
  if (firstDestinationPending && Characters) Characters->GetNewDestination();
  firstDestinationPending = false;
  lastposZ = DestinationManager::Instance()->GetFinishPos().z + kRunOutPastFinish;
}

void SeeSawAI::Update() {
  if (!Characters || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  if (timer <= randTime) return;
  Steer(*Characters);
}

void SeeSawAI::Steer(SeeSawAIController& character) {
  const qv::Vec3 position = character.GetCurrentPosition();
  qv::Vec3 toTarget = character.GetCurrentDestination() - position;
  toTarget.y = 0;
  // The position was read before this and stays valid; the destination is read again below, so the
  // bot turns to the new one without losing a frame.
  if (qv::SqrMagnitude(toTarget) < kArrivedSqr) character.GetNewDestination();
  const qv::Vec3 forward = character.Motor->CharacterForward();

  if (character.atFinishLine()) {
    inputs.LookVector = forward;
    inputs.MoveVector = forward;
    // Being at the finish is tested before jumping, so a finished bot no longer jumps and keeps
    // its heading until it passes lastposZ.
    if (character.transform().position().z > lastposZ) gameObject().SetActive(false);
  } else if (character.ReadyToJump()) {
    inputs.StartJump = true;
  } else {
    // Level, so that a target above or below turns the bot without tipping it over.
    qv::Vec3 direction = character.GetCurrentDestination() - position;
    direction.y = 0;
    currentDirection = qv::Normalized(direction);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = forward;
  }
  character.SetInputs(inputs);
}

}  // namespace quorvix
