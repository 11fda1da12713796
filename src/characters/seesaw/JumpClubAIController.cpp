/*
 * Adapts one bot to the motor's callbacks: inputs and pushes are stored in motionState, and
 * CharacterMotion turns them into rotation and velocity when the motor asks. Two independent
 * timers, for being knocked over and for being pushed, are started by collision callbacks and
 * expire in BeforeCharacterUpdate. The same callback watches the height and ends the bot's round
 * through FallOut. EnsureSetter must have registered this object with the motor before callbacks
 * can arrive; Start does so.
 */
#include "characters/seesaw/JumpClubAIController.h"

#include <algorithm>
#include <stdexcept>

#include "characters/CharacterAnimation.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(JumpClubAIController, CharacterMotion::AddControllerFields<JumpClubAIController>(fields);
             fields.Add("WaterSplash", &JumpClubAIController::WaterSplash));

namespace {

bool IsSpinner(const qv::Collider& collider) {
  return collider.CompareTag("Spinner") || collider.CompareTag("SmallSpinner");
}

}  // namespace

void JumpClubAIController::SetInputs(AICharacterInputs& inputs) {
  motionState._moveInputVector = inputs.MoveVector;
  motionState._lookInputVector = inputs.LookVector;
  // The request is cleared in the caller's struct, so a brain that reuses its inputs gets one jump
  // for one request.
  if (inputs.StartJump) {
    CharacterMotion::RequestJump(motionState, thisAnimator.Get());
    inputs.StartJump = false;
  }
}

void JumpClubAIController::AddVelocity(qv::Vec3 velocity) {
  // The push is added to a pending sum instead of replacing it, so several pushes before the next
  // velocity update add up.
  if (CurrentCharacterState == CharacterState::Default) motionState._internalVelocityAdd += velocity;
}

qv::Vec3 JumpClubAIController::GetCurrentDirection() {
  throw std::logic_error("GetCurrentDirection is not implemented by the Jump Club controller");
}

// This is an exact comparison: it holds once the transform has caught up with the rotation the
// motor has reached.
bool JumpClubAIController::FinishRotate() { return Motor->TransientRotation() == transform().rotation(); }

void JumpClubAIController::SetStartPosition(qv::Vec3 position) { Motor->SetPosition(position, true); }

void JumpClubAIController::SetStartRotation(qv::Quat rotation) { Motor->SetRotation(rotation, true); }

void JumpClubAIController::EnsureSetter() { Motor->SetController(this); }

void JumpClubAIController::Start() {
  isOnCheckPoint = false;
  motionState.recentlyRespawn = false;
  finish = false;
  thisAnimator = gameObject().GetComponentInChildren<qv::Animator>();
  CurrentCharacterState = CharacterState::Default;
  EnsureSetter();
}

void JumpClubAIController::BeforeCharacterUpdate(float) {
  if (Motor->InitialSimulationPosition().y < kFallHeight) FallOut();
  const double now = qv::Time::GameTime();
  // A bar that hits at 10 s sets the end to 13 s; the first update later than that lets bars act
  // again. The two flags expire separately because they are set by different callbacks.
  if (contact && now > nextContactTime) contact = false;
  if (fallDown && now > nextFallTime) fallDown = false;
}

void JumpClubAIController::FallOut() {
  if (WaterSplash) {
    // The character's object goes inactive below; the splash must outlive it.
    WaterSplash->transform().SetParent(nullptr);
    WaterSplash->Play();
  }
  // The placement comes back from the report, so it must precede the test below. Rank 1 leaves the
  // roster entry alive, while rank 2 or worse kills it, provided the index lies inside the list.
  rank = ReportPlaced(index);
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (rank > 1 && roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[index].Kill();
  }
  // Inactive, the character's motor stops, so the fall is reported once.
  qv::Transform* parent = transform().parent();
  (parent ? parent->gameObject() : gameObject()).SetActive(false);
}

void JumpClubAIController::UpdateRotation(qv::Quat& rotation, float deltaTime) {
  // No turning in the air after its own jump.
  if (CurrentCharacterState != CharacterState::Default || motionState._jumpConsumed) return;
  CharacterMotion::TurnTowardsLook(*Motor, motion, motionState, rotation, deltaTime);
}

void JumpClubAIController::UpdateVelocity(qv::Vec3& velocity, float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::UpdateVelocity(*Motor, motion, motionState, thisAnimator.Get(), velocity, deltaTime);
}

void JumpClubAIController::PostGroundingUpdate(float) {
  // True just on the update in which stable ground is lost, not throughout the time in the air.
  if (Motor->LastGroundingStatus().isStableOnGround && !Motor->GroundingStatus().isStableOnGround) {
    isOnCheckPoint = false;
  }
}

void JumpClubAIController::AfterCharacterUpdate(float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::AfterCharacterUpdate(*Motor, motion, motionState, deltaTime);
}

// Besides filtering, this starts the knock-over animation, because the motor asks here about a bar
// it meets. The fallDown flag keeps repeated queries from retriggering it for three seconds. A bar
// is still accepted as a collider unless it is listed in IgnoredColliders.
bool JumpClubAIController::IsColliderValidForCollisions(qv::Collider& collider) {
  if (!fallDown && IsSpinner(collider)) {
    qv::Vec3 toSpinner = qv::Normalized(collider.transform().position() - Motor->TransientPosition());
    // The dot product's sign tells front from behind: facing +z, a bar straight ahead gives 1 and
    // plays StruckBack, one straight behind gives -1 and plays Struck. Exactly sideways gives 0
    // and counts as behind.
    bool inFront = glm::dot(Motor->CharacterForward(), toSpinner) > 0;
    if (thisAnimator) thisAnimator->SetTrigger(inFront ? CharacterAnimation::StruckBack() : CharacterAnimation::Struck());
    fallDown = true;
    nextFallTime = static_cast<float>(qv::Time::GameTime()) + kContactSeconds;
  }
  return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                      [&collider](const qv::Ref<qv::Collider>& ignored) { return ignored == &collider; });
}

void JumpClubAIController::OnGroundHit(qv::Collider&, qv::Vec3, qv::Vec3, const qv::HitStabilityReport&) {}

void JumpClubAIController::OnMovementHit(qv::Collider&, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {}

void JumpClubAIController::ProcessHitStabilityReport(qv::Collider&, qv::Vec3, qv::Vec3, qv::Vec3, qv::Quat,
                                                     qv::HitStabilityReport&) {}

void JumpClubAIController::OnDiscreteCollisionDetected(qv::Collider& collider) {
  if (!IsSpinner(collider) || contact) return;
  // The difference is not normalised, so the push grows with the distance from the bar's
  // transform: 2 units along x gives a velocity of 20 along x.
  AddVelocity(kSpinnerPushScale * (Motor->TransientPosition() - collider.transform().position()));
  contact = true;
  nextContactTime = static_cast<float>(qv::Time::GameTime()) + kContactSeconds;
}

}  // namespace quorvix
