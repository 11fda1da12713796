/*
 * Connects the bot to its child controller, dresses it from the roster and hands steering to
 * RaceSteering after a random delay, so that bots do not all set off together. Without a
 * controller, Update does nothing.
 */
#include "characters/race/Race3AI.h"

#include "characters/race/RaceSteering.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(Race3AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));

void Race3AI::Awake() {
  Characters = gameObject().GetComponentInChildren<Race3AIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, RaceSteering::kMaxReactionSeconds);
}

void Race3AI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  firstDestinationPending = !RaceSteering::AskFirstDestination(*Characters);
  DressFromRoster(*Characters, Characters->GetIndex());
}

void Race3AI::Start() {
  BaseAI::Start();
  // Second try for the first destination, made if the controller could not take the request in
  // OnEnable. The pointer is tested again because Awake may have found no controller.
  if (firstDestinationPending && Characters) Characters->GetNewDestination();
  firstDestinationPending = false;
  lastposZ = RaceSteering::FinishRunOutZ();
}

void Race3AI::Update() {
  if (!Characters || !RaceSteering::Reacting(timer, randTime)) return;
  RaceSteering::Steer(*Characters, inputs, currentDirection, lastposZ, gameObject());
}

}  // namespace quorvix
