/*
 * Links the bot's brain to the controller found on its object or a child. Awake finds it and draws
 * the reaction delay, OnEnable and Start obtain a first destination, and Update steers.
 */
#include "characters/race/RaceAI.h"

#include "characters/race/RaceSteering.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

void RaceAI::Awake() {
  Characters = gameObject().GetComponentInChildren<RaceAIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, RaceSteering::kMaxReactionSeconds);
}

void RaceAI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  firstDestinationPending = !RaceSteering::AskFirstDestination(*Characters);
  DressFromRoster(*Characters, Characters->GetIndex());
}

void RaceAI::Start() {
  BaseAI::Start();
  // Second try for a controller that could not take its destination in OnEnable.
  if (firstDestinationPending && Characters) Characters->GetNewDestination();
  firstDestinationPending = false;
  lastposZ = RaceSteering::FinishRunOutZ();
}

void RaceAI::Update() {
  if (!Characters || !RaceSteering::Reacting(timer, randTime)) return;
  RaceSteering::Steer(*Characters, inputs, currentDirection, lastposZ, gameObject());
}

}  // namespace quorvix
