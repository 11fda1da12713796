#include "rounds/tilefall/TileFallAI.h"

#include "characters/destination/DestinationManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(TileFallAI, BaseAI::AddFields(fields));

void TileFallAI::Awake() {
  Characters = gameObject().GetComponentInChildren<TileFallAIController>(true);
  if (Characters) Characters->tileFallManager = world().FindObjectOfType<TileFallManager>(true);
  timer = 0;
  inputs = AICharacterInputs{};
  randIdleTime = qv::Random::Range(0.f, 1.f);
}

void TileFallAI::OnEnable() {
  BaseAI::OnEnable();
  Starting = true;
  if (!Characters) return;
  ToolUtils::DelayFunction(
      *this, [this] { if (Characters) Characters->GetNewDestination(); }, kFirstDestinationDelay);
  BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

void TileFallAI::Start() {
  BaseAI::Start();
  lastposZ = DestinationManager::Instance()->GetFinishPos().z + kBeyondFinish;
  StartRoutine(IdlePauses());
  StartRoutine(RandomJumps());
}

qv::Routine TileFallAI::IdlePauses() {
  while (true) {
    co_await qv::WaitSeconds{qv::Random::Range(4.f, 11.f)};
    if (qv::Random::Range(0, 2) == 0) {
      timer = 0;
      randIdleTime = qv::Random::Range(0.1f, 2.4f);
    }
  }
}

qv::Routine TileFallAI::RandomJumps() {
  while (true) {
    co_await qv::WaitSeconds{qv::Random::Range(0.5f, 3.f)};
    if (qv::Random::Range(0, 2) == 0 && Characters) Characters->forceJump = true;
  }
}

void TileFallAI::Update() {
  if (!Characters || RoundStarting()) return;
  Starting = false;
  timer += qv::Time::DeltaTime();
  const qv::Vec3 position = Characters->GetCurrentPosition();
  const qv::Vec3 forward = Characters->GetMotor()->CharacterForward();
  if (timer <= randIdleTime) {
    inputs.MoveVector = qv::Vec3(0);
  } else if (Characters->atFinishLine()) {
    inputs.LookVector = forward;
    inputs.MoveVector = forward;
    if (position.z > lastposZ) gameObject().SetActive(false);
  } else if (Characters->ReadyToJump()) {
    inputs.StartJump = true;
  } else {
    const qv::Vec3 destination = Characters->GetCurrentDestination();
    const float dx = destination.x - position.x;
    const float dz = destination.z - position.z;
    if (dx * dx + dz * dz < kArrivedSqr) {
      Characters->GetNewDestination();
      const TileFall* next = Characters->targetTile.Get();
      if (next && !next->isTouched && qv::Random::Range(0, 100) < kHesitatePercent) {
        timer = 0;
        randIdleTime = qv::Random::Range(kMinHesitateSeconds, kMaxHesitateSeconds);
      }
    }
    currentDirection = qv::Normalized(Characters->GetCurrentDestination() - position);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = forward;
  }
  Characters->SetInputs(inputs);
}

}  // namespace quorvix
