/*
 * Turns the controller's destination into inputs for each frame: run, pause or jump. Update first
 * lets the controller move on from a reached cell, then chooses between jumping and steering, and
 * hands the inputs over last. Pauses and jumps are timed by game time, while the reaction delay
 * adds up only frames after the round has begun.
 */
#include "rounds/hexagon/HexAI.h"

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(HexAI, BaseAI::AddFields(fields));

void HexAI::Awake() {
  Characters = gameObject().GetComponentInChildren<HexagonAIController>(true);
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, kMaxReactionSeconds);
  care = qv::Random::Range(0.f, 1.f);
}

void HexAI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  Characters->GetNewDestination();
  // Keeps the bot from jumping during the first second after it is enabled.
  waitTime = static_cast<float>(qv::Time::GameTime()) + kJumpPauseSeconds;
  BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

void HexAI::Start() { BaseAI::Start(); }

void HexAI::Update() {
  if (!Characters || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  if (timer <= randTime) return;
  const float now = static_cast<float>(qv::Time::GameTime());
  const qv::Vec3 position = Characters->GetCurrentPosition();
  const qv::Vec3 before = Characters->GetCurrentDestination();
  const float dx = before.x - position.x;
  const float dz = before.z - position.z;
  if (dx * dx + dz * dz < kArrivedSqr) {
    Characters->GetNewDestination();
    const qv::Vec3 next = Characters->GetCurrentDestination();
    const float stepX = next.x - position.x;
    const float stepZ = next.z - position.z;
    // No pause before a jump over a hole: the jump needs the run-up.
    if (next != before && stepX * stepX + stepZ * stepZ < kNeighbourReach * kNeighbourReach) {
      // With care 0 the pause is 0.2 s, with 0.5 it lies between 0.2 and 0.5 s, with 1 it can
      // reach 0.8 s.
      pauseUntil = now + qv::Random::Range(kMinStepPause, kMinStepPause + care * (kMaxStepPause - kMinStepPause));
    }
  }
  const bool pausing = now < pauseUntil;
  // ReadyToJump drops the controller's path when it answers true, so it must be asked only once a
  // frame.
  if ((Characters->ReadyToJump() || (!pausing && stuck.Stuck(position, now))) && now > waitTime) {
    // MoveVector and LookVector stay as the last frame left them, so a running bot takes off at a
    // run.
    inputs.StartJump = true;
    waitTime = now + kJumpPauseSeconds;
  } else {
    currentDirection = qv::Normalized(Characters->GetCurrentDestination() - position);
    // The look stays level: a bot tipped towards a cell on another floor comes to rest on cell
    // edges it could not touch upright.
    inputs.LookVector = qv::ProjectOnPlane(currentDirection, qv::axis::up);
    // The bot moves where its body faces, while LookVector asks for the turn.
    inputs.MoveVector = pausing ? qv::Vec3(0) : Characters->GetMotor()->CharacterForward();
  }
  // Standing still on purpose must not count as being stuck, so the watch starts afresh from the
  // end of the pause.
  if (pausing) {
    stuck.Restart(position, now);
  }
  Characters->SetInputs(inputs);
}

}  // namespace quorvix
