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
}

void HexAI::OnEnable() {
  BaseAI::OnEnable();
  if (!Characters) return;
  Characters->GetNewDestination();
  waitTime = static_cast<float>(qv::Time::GameTime()) + kJumpPauseSeconds;
  BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

void HexAI::Start() { BaseAI::Start(); }

void HexAI::Update() {
  if (!Characters || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  if (timer <= randTime) return;
  const qv::Vec3 position = Characters->GetCurrentPosition();
  const qv::Vec3 destination = Characters->GetCurrentDestination();
  const float dx = destination.x - position.x;
  const float dz = destination.z - position.z;
  if (dx * dx + dz * dz < kArrivedSqr) Characters->GetNewDestination();
  const float now = static_cast<float>(qv::Time::GameTime());
  if (Characters->ReadyToJump() && now > waitTime) {
    inputs.StartJump = true;
    waitTime = now + kJumpPauseSeconds;
  } else {
    currentDirection = qv::Normalized(Characters->GetCurrentDestination() - position);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = Characters->GetMotor()->CharacterForward();
  }
  Characters->SetInputs(inputs);
}

}  // namespace quorvix
