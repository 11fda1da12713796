/*
 * Moves a bot by answering its motor's callbacks: the brain's inputs are stored in motionState,
 * and CharacterMotion turns that state into rotation and velocity during the physics step. Ground
 * contacts record a checkpoint box, and a fall below yRespawnCheck puts the bot back into it with
 * a matching destination index. Start registers the controller with the motor and picks the
 * animator by roster index, so the index must be set before it runs. Update works outside the
 * motor callbacks and ends the bot's race once it is past the finish.
 */
#include "characters/BaseAIController.h"

#include <algorithm>
#include <stdexcept>

#include "characters/CharacterAnimation.h"
#include "characters/CharacterMotion.h"
#include "characters/destination/DestinationManager.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "profile/ToolUtils.h"

namespace quorvix {

namespace {

constexpr float kBounceSeconds = 0.3f;
constexpr float kUngroundSeconds = 0.1f;
constexpr float kBounceHorizontalSpeed = 10;
constexpr float kBounceUpSpeed = 2;
constexpr float kRespawnEdgeMargin = 2;
constexpr float kRespawnHeight = 2;
constexpr float kHideAfterFinishSeconds = 1;

}  // namespace

void BaseAIController::SetInputs(AICharacterInputs& inputs) {
  motionState._moveInputVector = inputs.MoveVector;
  motionState._lookInputVector = inputs.LookVector;
  if (inputs.StartJump) {
    CharacterMotion::RequestJump(motionState, thisAnimator.Get());
    // Clears the caller's flag, so passing the same inputs again does not restart the jump request
    // and its animation.
    inputs.StartJump = false;
  }
}

void BaseAIController::AddVelocity(qv::Vec3 velocity) {
  // Pushes add up here until the next UpdateVelocity applies and clears the sum; outside the
  // Default state a push is dropped.
  if (CurrentCharacterState == CharacterState::Default) motionState._internalVelocityAdd += velocity;
}

void BaseAIController::GetNewDestination() {
  DestinationManager* registry = DestinationManager::Instance();
  // A registry without a strategy has nothing to hand out: the bot keeps its target.
  if (currentIndex == registry->GetLastIndex() || !registry->DestGetFunc) return;
  currentDestination = registry->GetNextDestination(currentIndex, Motor->InitialSimulationPosition());
}

bool BaseAIController::FinishRotate() {
  throw std::logic_error("FinishRotate is not implemented by this controller");
}

void BaseAIController::SetStartPosition(qv::Vec3 position) {
  originPos = position;
  Motor->SetPosition(position, true);
}

void BaseAIController::SetStartRotation(qv::Quat rotation) { Motor->SetRotation(rotation, true); }

void BaseAIController::EnsureSetter() { Motor->SetController(this); }

void BaseAIController::Start() {
  isOnCheckPoint = false;
  motionState.recentlyRespawn = false;
  finish = false;
  // Stays the choice when there is no roster, the index is outside DinoList or the entry has no
  // skin.
  CharacterModelType modelType = CharacterModelType::Dino;
  if (PlayerDataManager* roster = PlayerDataManager::Instance();
      roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    if (const auto& skin = roster->DinoList[index].GetSkin()) modelType = skin->characterModelType;
  }
  thisAnimator = CharacterAnimation::ForModel(gameObject(), modelType);
  CurrentCharacterState = CharacterState::Default;
  EnsureSetter();
  currentIndex = 0;
  yRespawnCheck = -15;
  finishPoint = DestinationManager::Instance()->GetFinishPos();
}

void BaseAIController::OnEnable() { currentIndex = 0; }

void BaseAIController::Update() {
  // The line is judged by z alone and strictly: with finishPoint.z at 120, a bot at exactly 120 is
  // still racing. The finish flag latches, so the place is reported once per Start.
  if (finish || transform().position().z <= finishPoint.z || !DestinationManager::Instance()->IsRaceMap()) return;
  rank = ReportPlaced(index);
  finish = true;
  ToolUtils::DelayFunction(
      *this,
      [this] {
        if (qv::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
      },
      kHideAfterFinishSeconds);
}

// Runs ahead of UpdateVelocity, which sees recentlyRespawn in the same step and drops the speed of
// the fall.
void BaseAIController::BeforeCharacterUpdate(float) { RespawnCheck(); }

void BaseAIController::UpdateRotation(qv::Quat& rotation, float deltaTime) {
  // No turning in the air after its own jump.
  if (CurrentCharacterState != CharacterState::Default || motionState._jumpConsumed) return;
  CharacterMotion::TurnTowardsLook(*Motor, motion, motionState, rotation, deltaTime);
}

void BaseAIController::UpdateVelocity(qv::Vec3& velocity, float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::UpdateVelocity(*Motor, motion, motionState, thisAnimator.Get(), velocity, deltaTime);
}

void BaseAIController::PostGroundingUpdate(float) {
  if (Motor->LastGroundingStatus().isStableOnGround && !Motor->GroundingStatus().isStableOnGround) {
    OnLeaveStableGround();
  }
}

void BaseAIController::AfterCharacterUpdate(float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::AfterCharacterUpdate(*Motor, motion, motionState, deltaTime);
}

bool BaseAIController::IsColliderValidForCollisions(qv::Collider& collider) {
  return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                      [&collider](const qv::Ref<qv::Collider>& ignored) { return ignored == &collider; });
}

void BaseAIController::OnGroundHit(qv::Collider& collider, qv::Vec3, qv::Vec3, const qv::HitStabilityReport&) {
  // Ground hits repeat while the bot stands, so the flag lets the first one record the box;
  // OnLeaveStableGround opens it again.
  if (!collider.CompareTag("CheckPoint") || isOnCheckPoint) return;
  isOnCheckPoint = true;
  checkPoint = collider.bounds();
  checkPointPos = collider.transform().parent();
}

void BaseAIController::OnMovementHit(qv::Collider&, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {}

void BaseAIController::ProcessHitStabilityReport(qv::Collider&, qv::Vec3, qv::Vec3, qv::Vec3, qv::Quat,
                                                 qv::HitStabilityReport&) {}

void BaseAIController::OnDiscreteCollisionDetected(qv::Collider& collider) {
  if (!collider.CompareTag("ObstacleBouncing")) return;
  isBouncing = true;
  ToolUtils::DelayFunction(*this, [this] { isBouncing = false; }, kBounceSeconds);
  Motor->ForceUnground(kUngroundSeconds);
  // Height is dropped before normalizing, so the sideways push has the same strength at any height
  // difference. A bot 3 along x and 4 along z from the obstacle gets (0.6, 0, 0.8), hence a push
  // of (6, 2, 8).
  qv::Vec3 away = Motor->TransientPosition() - collider.transform().position();
  away.y = 0;
  away = qv::Normalized(away);
  AddVelocity({kBounceHorizontalSpeed * away.x, kBounceUpSpeed, kBounceHorizontalSpeed * away.z});
}

void BaseAIController::OnLeaveStableGround() { isOnCheckPoint = false; }

void BaseAIController::RespawnCheck() {
  if (yRespawnCheck <= Motor->InitialSimulationPosition().y) return;
  qv::Vec3 target = originPos;
  // A zero centre stands for no checkpoint yet: the bot returns to originPos and starts its route
  // again.
  if (checkPoint.center == qv::Vec3(0)) {
    currentIndex = 0;
  } else {
    qv::Vec3 min = checkPoint.Min();
    qv::Vec3 max = checkPoint.Max();
    // The margin keeps the bot off the edges: a box from 10 to 20 gives 12 to 18. The box must be
    // at least 4 wide for the bounds to stay in order.
    target.x = qv::Random::Range(min.x + kRespawnEdgeMargin, max.x - kRespawnEdgeMargin);
    target.z = qv::Random::Range(min.z + kRespawnEdgeMargin, max.z - kRespawnEdgeMargin);
    target.y = checkPoint.center.y + kRespawnHeight + Motor->CapsuleYOffset();
    currentIndex = DestinationManager::Instance()->GetCheckPointIndex(checkPointPos ? checkPointPos->position()
                                                                                    : qv::Vec3(0));
  }
  Motor->SetPosition(target, true);
  // Needs currentIndex set above, since the next destination is looked up from it.
  GetNewDestination();
  Motor->SetRotation(qv::LookRotation(currentDestination), true);
  if (thisAnimator) {
    thisAnimator->SetBool("Running", false);
    thisAnimator->SetTrigger("Idle");
  }
  motionState.recentlyRespawn = true;
  // A jump still marked as consumed would block turning in UpdateRotation and a new jump until the
  // next landing.
  motionState._jumpConsumed = false;
}

}  // namespace quorvix
