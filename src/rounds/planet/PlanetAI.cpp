/*
 * Drives one bot by filling an input record each frame and passing it to the controller. Awake
 * finds the controller and manager and draws the random timings; Update then chooses between
 * idling, jumping and running. Nothing advances while the round is still starting.
 */
#include "rounds/planet/PlanetAI.h"

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "rounds/planet/PlanetManager.h"

namespace quorvix {

QV_COMPONENT(PlanetAI, BaseAI::AddFields(fields));

void PlanetAI::Awake() {
  Characters = gameObject().GetComponentInChildren<PlanetAIController>(true);
  planetManager = world().FindObjectOfType<PlanetManager>(true);
  if (Characters) Characters->planetManager = planetManager;
  inputs = AICharacterInputs{};
  randIdleTime = qv::Random::Range(0.f, 1.f);
  timer = 0;
  lastTimeGetDestination = -1;
  timeRunToDestination = qv::Random::Range(0.5f, 2.f);
}

void PlanetAI::OnEnable() {
  BaseAI::OnEnable();
  if (Characters) BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

void PlanetAI::Start() { BaseAI::Start(); }

void PlanetAI::Update() {
  if (!Characters || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  const float now = static_cast<float>(qv::Time::GameTime());
  // The timer starts counting only after the round's start phase, so the idle moment of up to 1 s
  // falls within play.
  if (timer <= randIdleTime) {
    moveVector = qv::Vec3(0);
  } else if (Characters->ReadyToJump() && now > waitTime) {
    inputs.StartJump = true;
    // The integer range leaves out its upper end, giving 1, 2, 3 or 4 s.
    waitTime = now + static_cast<float>(qv::Random::Range(1, 5));
  } else {
    // The initial -1 forces a first request; after one at 3.0 with an interval of 0.7, the next
    // comes once the timer passes 3.7.
    if (lastTimeGetDestination < 0 || timer - lastTimeGetDestination > timeRunToDestination) {
      Characters->GetNewDestination();
      lastTimeGetDestination = timer;
      timeRunToDestination = qv::Random::Range(0.5f, 1.f);
    }
    // It moves where it already faces, and only the look vector points at the destination, so it
    // turns in a curve.
    moveVector = Characters->GetMotor()->CharacterForward();
    currentDirection = qv::Normalized(Characters->GetCurrentDestination() - Characters->GetCurrentPosition());
    inputs.LookVector = currentDirection;
  }
  inputs.MoveVector = moveVector;
  Characters->SetInputs(inputs);
}

}  // namespace quorvix
