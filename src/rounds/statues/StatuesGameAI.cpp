/*
 * Turns delayed signals into movement. A signal only sets a belief flag, possibly after a delay;
 * the per-frame update reads that flag and either steers or sends a zero move. Distance during a
 * red light is a separate running sum, which the round's controller resets and then polls.
 */
#include "rounds/statues/StatuesGameAI.h"

#include "characters/destination/DestinationManager.h"
#include "characters/race/RaceSteering.h"
#include "core/PlayerDataManager.h"
#include "core/StatuesGameRankManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(StatuesGameAI, BaseAI::AddFields(fields));

void StatuesGameAI::Awake() {
  Starting = true;
  characterController = gameObject().GetComponentInChildren<StatuesGameAIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, 1.f);
}

void StatuesGameAI::OnEnable() {
  BaseAI::OnEnable();
  Starting = true;
  if (!characterController) return;
  // A controller that is already active and enabled gets its first destination here; otherwise the
  // flag leaves the request to Start.
  firstDestinationPending = !characterController->isActiveAndEnabled();
  if (!firstDestinationPending) characterController->GetNewDestination();
  DressFromRoster(*characterController, characterController->GetIndex());
}

void StatuesGameAI::Start() {
  BaseAI::Start();
  if (firstDestinationPending && characterController) characterController->GetNewDestination();
  firstDestinationPending = false;
  lastposZ = DestinationManager::Instance()->GetFinishPos().z + kRunOutPastFinish;
}

void StatuesGameAI::Update() {
  if (!characterController || RoundStarting()) return;
  Starting = false;
  timer += qv::Time::DeltaTime();
  // The timer is not reset between lights, so the random delay holds the bot back once, at the
  // start of the race.
  if (timer <= randTime) return;
  StatuesGameAIController& character = *characterController;
  if (isGreenLight) {
    RaceSteering::Steer(character, inputs, currentDirection, lastposZ, gameObject());
  } else {
    inputs.MoveVector = qv::Vec3(0);
    character.SetInputs(inputs);
  }
}

void StatuesGameAI::BelieveGreen(bool green, float delay) {
  // Zero and negative delays are normal input: the opening green signal comes with time 0, from
  // which a bot on the wrong side subtracts up to 1.5 s.
  if (delay <= 0) {
    isGreenLight = green;
    return;
  }
  ToolUtils::DelayFunction(*this, [this, green] { isGreenLight = green; }, delay);
}

void StatuesGameAI::StartGreenLine(float delay) { BelieveGreen(true, delay); }

void StatuesGameAI::StartRedLight(float delay) { BelieveGreen(false, delay); }

void StatuesGameAI::ResetDistanceMoveInRedLight() {
  distanceMoveInRedLight = 0;
  if (characterController) lastPosInRedLight = characterController->transform().position();
}

float StatuesGameAI::GetDistanceMoveInRedLight() {
  if (!characterController) return distanceMoveInRedLight;
  const qv::Vec3 position = characterController->transform().position();
  // Sums the path, not the displacement: 0.4 units forward and 0.4 back count as 0.8.
  distanceMoveInRedLight += qv::Distance(lastPosInRedLight, position);
  lastPosInRedLight = position;
  return distanceMoveInRedLight;
}

void StatuesGameAI::OnDead() {
  if (!characterController) return;
  const int index = characterController->GetIndex();
  if (auto* ranks = dynamic_cast<StatuesGameRankManager*>(RankManager::Instance())) ranks->KillCharacter(index);
  if (PlayerDataManager* roster = PlayerDataManager::Instance();
      roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[index].Kill();
  }
  // The bot's position must have been read by now, for the death effect for instance, because its
  // motor is moved to the origin next.
  gameObject().SetActive(false);
  if (characterController->Motor) characterController->Motor->SetPosition(qv::Vec3(0), true);
}

}  // namespace quorvix
