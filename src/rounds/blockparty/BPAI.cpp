#include "rounds/blockparty/BPAI.h"

#include <algorithm>
#include <cmath>

#include "characters/StrollPoint.h"
#include "characters/destination/DestinationManager.h"
#include "characters/race/RaceSteering.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(BPAI, BaseAI::AddFields(fields));

void BPAI::Awake() {
  Characters = gameObject().GetComponentInChildren<BlockPartyAIController>();
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, RaceSteering::kMaxReactionSeconds);
}

void BPAI::OnEnable() {
  BaseAI::OnEnable();
  PerceiveHeight = qv::Random::Range(kLowestPerceived, 0.f);
  if (!Characters) return;
  firstDestinationPending = !RaceSteering::AskFirstDestination(*Characters);
  DressFromRoster(*Characters, Characters->GetIndex());
}

void BPAI::Start() {
  BaseAI::Start();
  if (firstDestinationPending && Characters) Characters->GetNewDestination();
  firstDestinationPending = false;
  startGround = DestinationManager::Instance()->StartZ;
  DrawPatrolPos();
  StartRoutine(Patrol());
}

void BPAI::DrawPatrolPos() { patrolPos = StrollPoint(startGround, kPatrolInset, kPatrolHeight); }

qv::Routine BPAI::Patrol() {
  while (true) {
    co_await qv::WaitSeconds{kPatrolSeconds};
    DrawPatrolPos();
  }
}

// Once at its spot in the lane it moves on to another along the same lane, as a player waiting
// for the wall would, instead of running circles round the spot.
void BPAI::ShuffleAlongLane(BlockPartyAIController& character, qv::Vec3 position) const {
  qv::Vec3 toSpot = character.Destination - position;
  toSpot.y = 0;
  if (qv::SqrMagnitude(toSpot) > kAtSpot * kAtSpot) return;
  // Never into the wall it waits for.
  const float nearest = kLaneDepthShare * startGround.Min().z;
  const float farthest =
      std::min(kLaneDepthShare * startGround.Max().z, character.GetCurrentDestination().z - kClearOfWall);
  if (farthest > nearest) character.Destination.z = qv::Random::Range(nearest, farthest);
}

void BPAI::Update() {
  if (!Characters || !RaceSteering::Reacting(timer, randTime)) return;
  BlockPartyAIController& character = *Characters;
  if (!character.trfCurrentDestination) return;
  const qv::Vec3 position = character.GetCurrentPosition();
  const qv::Vec3 block = character.GetCurrentDestination();
  if (std::abs(block.z - position.z) <= kPassedReach && position.z > block.z) character.GetNewDestination();

  const qv::Vec3 forward = character.Motor->CharacterForward();
  if (character.ReadyToJump()) {
    inputs.LookVector = forward;
    inputs.MoveVector = qv::Vec3(0);
    inputs.StartJump = true;
  } else {
    const bool seen = block.y > PerceiveHeight;
    if (seen) ShuffleAlongLane(character, position);
    const qv::Vec3 target = seen ? character.GetCurrentDirection() : patrolPos;
    // Level, so that a target above or below turns the bot without tipping it over.
    qv::Vec3 direction = target - position;
    direction.y = 0;
    currentDirection = qv::Normalized(direction);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = forward;
    // In its lane with the wall close, it stands and faces it, so that it jumps from a standstill
    // instead of carrying its run onto the block.
    const float ahead = block.z - position.z;
    if (seen && std::abs(character.Destination.x - position.x) < kInLane && ahead > 0 && ahead < kBraceReach) {
      inputs.LookVector = qv::axis::forward;
      inputs.MoveVector = qv::Vec3(0);
    }
  }
  character.SetInputs(inputs);
}

}  // namespace quorvix
