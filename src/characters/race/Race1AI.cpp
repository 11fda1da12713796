/*
 * Finds its controller among the children, dresses it from the roster and, once a random reaction
 * delay is over, leaves each frame's steering to RaceSteering. The controller must be found in
 * Awake, because OnEnable already uses it.
 */
#include "characters/race/Race1AI.h"

#include "characters/race/RaceSteering.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(Race1AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));

void Race1AI::Awake() {
  Characters = gameObject().GetComponentInChildren<Race1AIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, RaceSteering::kMaxReactionSeconds);
}

void Race1AI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  // A false answer leaves the request pending, and Start then asks the controller directly.
  // Clearing the flag there keeps the request from being made twice.
  firstDestinationPending = !RaceSteering::AskFirstDestination(*Characters);
  DressFromRoster(*Characters, Characters->GetIndex());
}

void Race1AI::Start() {
  BaseAI::Start();
  if (firstDestinationPending && Characters) Characters->GetNewDestination();
  firstDestinationPending = false;
  lastposZ = RaceSteering::FinishRunOutZ();
}

void Race1AI::Update() {
  if (!Characters || !RaceSteering::Reacting(timer, randTime)) return;
  RaceSteering::Steer(*Characters, inputs, currentDirection, lastposZ, gameObject());
}

}  // namespace quorvix
