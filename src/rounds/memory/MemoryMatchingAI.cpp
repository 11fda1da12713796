#include "rounds/memory/MemoryMatchingAI.h"

#include <cmath>
#include <optional>

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace quorvix {

QV_COMPONENT(MemoryMatchingAI, BaseAI::AddFields(fields));

void MemoryMatchingAI::Awake() {
  Characters = gameObject().GetComponentInChildren<MemoryMatchingAIController>(true);
  memoryMatchingManager = world().FindObjectOfType<MemoryMatchingManager>(true);
  if (Characters) Characters->memoryMatchingManager = memoryMatchingManager;
  inputs = AICharacterInputs{};
  randIdleTime = qv::Random::Range(0.f, 1.f);
  timer = 0;
  currentTurn = -1;
}

void MemoryMatchingAI::OnEnable() {
  BaseAI::OnEnable();
  if (Characters) BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

void MemoryMatchingAI::Start() {
  BaseAI::Start();
  StartRoutine(Patrol());
}

qv::Routine MemoryMatchingAI::Patrol() {
  while (true) {
    co_await qv::WaitSeconds{qv::Random::Range(2.5f, 3.5f)};
    PickStrollPoint();
    // A bot stops to think while the pictures show, never while it runs to its answer.
    if (qv::Random::Range(0, 2) == 0 && Strolling()) {
      timer = 0;
      randIdleTime = qv::Random::Range(0.3f, 3.f);
    }
  }
}

void MemoryMatchingAI::PickStrollPoint() {
  if (!memoryMatchingManager) return;
  if (const MemoryTile* tile = memoryMatchingManager->GetRandomTile()) {
    const qv::Vec3 centre = tile->transform().position();
    const float reach = MemoryMatchingManager::TileRadius - kFaceMargin;
    patrolPos = {qv::Random::Range(centre.x - reach, centre.x + reach), kStrollHeight,
                 qv::Random::Range(centre.z - reach, centre.z + reach)};
  }
}

bool MemoryMatchingAI::WellOn(const MemoryTile* tile, qv::Vec3 position) {
  if (!tile) return false;
  const qv::Vec3 centre = tile->transform().position();
  const float reach = MemoryMatchingManager::TileRadius - kAnswerMargin;
  return std::abs(position.x - centre.x) < reach && std::abs(position.z - centre.z) < reach;
}

bool MemoryMatchingAI::Strolling() const {
  const MemoryMatchingManager::State state = memoryMatchingManager->CurrentState();
  return state == MemoryMatchingManager::State::Wait || state == MemoryMatchingManager::State::Remember;
}

void MemoryMatchingAI::Update() {
  if (!Characters || !memoryMatchingManager || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  const float now = static_cast<float>(qv::Time::GameTime());
  const qv::Vec3 position = Characters->GetCurrentPosition();
  if (timer <= randIdleTime) {
    moveVector = qv::Vec3(0);
  } else if (Characters->ReadyToJump() && now > waitTime) {
    inputs.StartJump = true;
    waitTime = now + static_cast<float>(qv::Random::Range(1, 5));
  } else {
    std::optional<qv::Vec3> goal;
    switch (memoryMatchingManager->CurrentState()) {
      case MemoryMatchingManager::State::Wait:
      case MemoryMatchingManager::State::Remember:
        goal = patrolPos;
        break;
      case MemoryMatchingManager::State::RunToAnswer:
        while (currentTurn < memoryMatchingManager->CurrentTurn()) {
          Characters->GetNewDestination();
          ++currentTurn;
        }
        goal = Characters->GetCurrentDestination();
        break;
      case MemoryMatchingManager::State::ShowResult:
        break;
    }
    // Arrived, a bot stands instead of circling its spot and shoving its neighbours; pushed off, it
    // walks back. Its answer is the tile, not the spot: anywhere well on the tile it waits for the
    // floor to drop.
    const float dx = goal ? goal->x - position.x : 0;
    const float dz = goal ? goal->z - position.z : 0;
    const bool onAnswer = memoryMatchingManager->CurrentState() == MemoryMatchingManager::State::RunToAnswer &&
                          WellOn(Characters->answerTile.Get(), position);
    if (goal && !onAnswer && dx * dx + dz * dz > kArrivedRadius * kArrivedRadius) {
      currentDirection = qv::Normalized(*goal - position);
      moveVector = Characters->GetMotor()->CharacterForward();
      // Wedged in the crowd: strolling, it heads somewhere else; running to its answer, it jumps
      // over the heads in its way and makes for another tile of the same answer.
      if (stuck.Stuck(position, now)) {
        if (Strolling()) {
          PickStrollPoint();
        } else {
          inputs.StartJump = true;
          Characters->TakeAnotherTile();
        }
      }
    } else {
      moveVector = qv::Vec3(0);
    }
    if (qv::SqrMagnitude(moveVector) == 0) {
      stuck.Restart(position, now);
    }
  }
  inputs.MoveVector = moveVector;
  // Level, or a bot tips towards the height of its stroll point and rests on its neighbours.
  inputs.LookVector = qv::ProjectOnPlane(currentDirection, qv::axis::up);
  Characters->SetInputs(inputs);
}

}  // namespace quorvix
