/*
 * Moves the player by answering the motor's callbacks: SetInputs turns camera-relative input into
 * motionState, CharacterMotion makes rotation and velocity from it, and contacts add pushes
 * through AddVelocity. The contact and fallDown latches space out spinner reactions, and
 * BeforeCharacterUpdate releases them when their time has passed. A fall below FallThreshHold
 * leads to a teleport on race maps and to OnDead on the others. Start reads the map's rules and
 * registers with the motor, so the destination registry must exist by then.
 */
#include "characters/CharacterController.h"

#include <algorithm>

#include "characters/CharacterAnimation.h"
#include "characters/CharacterMotion.h"
#include "characters/ExamplePlayer.h"
#include "characters/IBreakableDoor.h"
#include "characters/KickableBall.h"
#include "characters/SteppedGround.h"
#include "characters/destination/DestinationManager.h"
#include "characters/obstacles/SeeSawRider.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "maps/RoundRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "profile/SkinManager.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_ENUM(OrientationMethod, {"TowardsCamera", OrientationMethod::TowardsCamera},
        {"TowardsMovement", OrientationMethod::TowardsMovement});
QV_COMPONENT(CharacterController, CharacterMotion::AddControllerFields<CharacterController>(fields);
             fields.Add("OrientationMethod", &CharacterController::OrientationMethod)
                 .Add("WaterSplash", &CharacterController::WaterSplash));

namespace {

constexpr float kBounceSeconds = 0.3f;
constexpr float kUngroundSeconds = 0.1f;
constexpr float kBounceHorizontalSpeed = 10;
constexpr float kBounceUpSpeed = 2;
constexpr float kSpinnerPushScale = 10;
constexpr float kSpinnerPushUpFromAbove = 60;
constexpr float kSolidDoorPush = 10;
// Negative, so the push runs against the hit normal and carries the player onward through the
// door.
constexpr float kBreakThroughPush = -15;

bool IsSpinner(const qv::Collider& collider) {
  return collider.CompareTag("Spinner") || collider.CompareTag("SmallSpinner");
}

}  // namespace

void CharacterController::Start() {
  player = gameObject().GetComponentInParent<ExamplePlayer>();
  isOnCheckPoint = false;
  std::shared_ptr<Skin> skin;
  if (SkinManager* skins = SkinManager::Instance()) skin = skins->GetNewPlayerSkin();
  // Without a skin the dino model animates, and Start returns below before any team colouring or
  // dressing.
  thisAnimator = CharacterAnimation::ForModel(gameObject(), skin ? skin->characterModelType : CharacterModelType::Dino);
  CurrentCharacterState = CharacterState::Default;
  EnsureSetter();
  DestinationManager& registry = *DestinationManager::Instance();
  lastPoint = registry.GetFinishPos();
  FallThreshHold = RulesOf(registry.currentMap).fallHeight;
  if (!skin) return;
  // The team is set before the skin is applied, so that applying it can take the team into
  // account.
  if (RulesOf(registry.currentMap).twoTeams && player) skin->SetTeam(player->teamId);
  SkinManager::ApplyCharacterSkin(transform(), *skin);
}

void CharacterController::SetInputs(const PlayerCharacterInputs& inputs) {
  // Limits diagonal input: (1, 0, 1) has length 1.41 and becomes about (0.71, 0, 0.71), while a
  // half-pressed stick keeps its smaller length.
  qv::Vec3 move = qv::ClampMagnitude({inputs.MoveAxisRight, 0, inputs.MoveAxisForward}, 1);
  const qv::Vec3 up = Motor->CharacterUp();
  qv::Vec3 cameraPlanarDirection = qv::Normalized(qv::ProjectOnPlane(inputs.CameraRotation * qv::axis::forward, up));
  // A camera looking straight down or up has no heading left after the projection; its up vector
  // then supplies one.
  if (cameraPlanarDirection == qv::Vec3(0)) {
    cameraPlanarDirection = qv::Normalized(qv::ProjectOnPlane(inputs.CameraRotation * qv::axis::up, up));
  }
  qv::Quat cameraPlanarRotation = qv::LookRotation(cameraPlanarDirection, up);
  if (CurrentCharacterState != CharacterState::Default) return;
  motionState._moveInputVector = cameraPlanarRotation * move;
  // The other orientation method leaves the look vector as it was. With no movement there is no
  // look, and TurnTowardsLook then keeps the present facing.
  if (OrientationMethod == quorvix::OrientationMethod::TowardsMovement) motionState._lookInputVector = qv::Normalized(motionState._moveInputVector);
  if (inputs.JumpDown) CharacterMotion::RequestJump(motionState, thisAnimator.Get());
}

void CharacterController::AddVelocity(qv::Vec3 velocity) {
  if (CurrentCharacterState == CharacterState::Default) motionState._internalVelocityAdd += velocity;
}

void CharacterController::OnDead() {
  ReportPlaced(index);
  // Stops RespawnCheck from reporting the player again on later steps while the capsule is still
  // below the threshold.
  dead = true;
}

void CharacterController::SetStartPosition(qv::Vec3 position) {
  originPos = position;
  // Gives a usable value before the first landing; PostGroundingUpdate replaces it from then on.
  standingPosition = position;
  Motor->SetPosition(position, true);
}

void CharacterController::SetStartRotation(qv::Quat rotation) { Motor->SetRotation(rotation, true); }

void CharacterController::EnsureSetter() { Motor->SetController(this); }

void CharacterController::SetIndex(int rosterIndex) {
  index = rosterIndex;
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // The index is kept even when it has no roster entry; just the marking is skipped.
  if (roster && rosterIndex >= 0 && rosterIndex < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[rosterIndex].SetPlayer();
  }
}

void CharacterController::BeforeCharacterUpdate(float) {
  RespawnCheck();
  const double now = qv::Time::GameTime();
  // A latch set at second 10 expires at 13 and is released in the first step after that, before
  // this step's contacts are handled.
  if (contact && now > nextContactTime) contact = false;
  if (fallDown && now > nextFallTime) fallDown = false;
}

bool CharacterController::IsFalling() const {
  // The animator's own flag decides, so without an animator the player is not held in place by a
  // fall.
  return thisAnimator && thisAnimator->GetBool(CharacterAnimation::Startfall());
}

void CharacterController::UpdateRotation(qv::Quat& rotation, float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default || IsFalling()) return;
  CharacterMotion::TurnTowardsLook(*Motor, motion, motionState, rotation, deltaTime);
}

void CharacterController::UpdateVelocity(qv::Vec3& velocity, float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::UpdateVelocity(*Motor, motion, motionState, thisAnimator.Get(), velocity, deltaTime);
  // Comes after the shared rules, so a push applied in this step loses its sideways part too. The
  // vertical part stays, and gravity keeps working.
  if (IsFalling()) {
    velocity.x = 0;
    velocity.z = 0;
  }
}

void CharacterController::PostGroundingUpdate(float) {
  // Refreshed on each step that ends on stable ground and left alone in the air, so it holds the
  // last footing.
  if (Motor->GroundingStatus().isStableOnGround) standingPosition = Motor->TransientPosition();
  // Continues just on the step where stable ground is lost, so the see-saw is told once per
  // departure.
  if (!Motor->LastGroundingStatus().isStableOnGround || Motor->GroundingStatus().isStableOnGround) return;
  SeeSawRider::OnLeaveStableGround(*this);
  isOnCheckPoint = false;
}

void CharacterController::AfterCharacterUpdate(float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  CharacterMotion::AfterCharacterUpdate(*Motor, motion, motionState, deltaTime);
}

bool CharacterController::IsColliderValidForCollisions(qv::Collider& collider) {
  // The knock-over starts from this query, and fallDown keeps repeated queries from restarting the
  // animation. It does not change the answer returned below.
  if (!fallDown && IsSpinner(collider)) {
    qv::Vec3 toSpinner = qv::Normalized(collider.transform().position() - Motor->TransientPosition());
    // Facing (0, 0, 1) with the spinner towards (0.6, 0, 0.8) gives 0.8, so StruckBack plays; a
    // spinner exactly to the side gives 0 and plays Struck.
    bool inFront = glm::dot(Motor->CharacterForward(), toSpinner) > 0;
    if (thisAnimator) thisAnimator->SetTrigger(inFront ? CharacterAnimation::StruckBack() : CharacterAnimation::Struck());
    fallDown = true;
    nextFallTime = static_cast<float>(qv::Time::GameTime()) + kContactSeconds;
  }
  return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                      [&collider](const qv::Ref<qv::Collider>& ignored) { return ignored == &collider; });
}

void CharacterController::OnGroundHit(qv::Collider& collider, qv::Vec3, qv::Vec3,
                                      const qv::HitStabilityReport& report) {
  // While the round is starting, standing on tiles or checkpoints has no effect.
  if (RoundStarting()) return;
  if (collider.CompareTag("HexCell")) {
    // Ground hits repeat while standing, so a cell reports one step until another cell is touched.
    // TileFall ground has no such filter and is told at each hit.
    if (curCell == &collider.gameObject()) return;
    curCell = &collider.gameObject();
  }
  if (collider.CompareTag("HexCell") || collider.CompareTag("TileFall")) {
    if (auto* ground = collider.gameObject().GetComponentInParent<SteppedGround>()) ground->OnSteppedOn(collider);
  }
  SeeSawRider::OnGroundHit(*this, collider, report);
  if (collider.CompareTag("CheckPoint") && !isOnCheckPoint) {
    isOnCheckPoint = true;
    checkPoint = collider.bounds();
  }
}

// A solid door throws the player back at every contact; a breakable one pushes the player through
// once per piece.
void CharacterController::OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                        qv::HitStabilityReport&) {
  if (collider.CompareTag("Ball")) {
    KickableBall* ball = collider.gameObject().GetComponentInParent<KickableBall>();
    // Balls react on two-team maps; elsewhere the hit is ignored, and it does not go on to the
    // door handling.
    if (ball && player && RulesOf(DestinationManager::Instance()->currentMap).twoTeams) {
      ball->OnHit(player->gameObject(), normal, point, player->teamId);
    }
    return;
  }
  if (!collider.CompareTag("DoorDash")) return;
  IBreakableDoor* door = collider.gameObject().GetComponentInParent<IBreakableDoor>();
  if (!door) return;
  qv::GameObject& piece = collider.gameObject();
  const bool solid = door->TryBreak(Motor->TransientPosition(), collider.attachedRigidbody());
  // The layer marks a piece already broken through, so it pushes once. A solid door skips this
  // test and pushes at every contact.
  if (!solid && piece.layer() == IBreakableDoor::kHandledLayer) return;
  // With a normal of (0, 0, -1), a solid door adds (0, 0, -10) and a breakable one (0, 0, 15).
  AddVelocity((solid ? kSolidDoorPush : kBreakThroughPush) * normal);
  piece.SetLayer(IBreakableDoor::kHandledLayer);
}

void CharacterController::ProcessHitStabilityReport(qv::Collider&, qv::Vec3, qv::Vec3, qv::Vec3, qv::Quat,
                                                    qv::HitStabilityReport&) {}

void CharacterController::OnDiscreteCollisionDetected(qv::Collider& collider) {
  const qv::Vec3 position = Motor->TransientPosition();
  if (IsSpinner(collider) && !contact) {
    // The offset is not normalized, so a greater distance gives a stronger push: (0.5, 1, 0)
    // becomes (5, 60, 0), while an offset of -0.5 in height pushes down by 5.
    qv::Vec3 away = position - collider.transform().position();
    float up = away.y > 0 ? kSpinnerPushUpFromAbove : kSpinnerPushScale * away.y;
    AddVelocity({kSpinnerPushScale * away.x, up, kSpinnerPushScale * away.z});
    contact = true;
    nextContactTime = static_cast<float>(qv::Time::GameTime()) + kContactSeconds;
  } else if (collider.CompareTag("ObstacleBouncing")) {
    isBouncing = true;
    ToolUtils::DelayFunction(*this, [this] { isBouncing = false; }, kBounceSeconds);
    Motor->ForceUnground(kUngroundSeconds);
    // Measured from the nearest point of the collider rather than its centre, so a long obstacle
    // pushes away from the side that was touched.
    qv::Vec3 away = position - collider.ClosestPoint(position);
    away.y = 0;
    away = qv::Normalized(away);
    AddVelocity({kBounceHorizontalSpeed * away.x, kBounceUpSpeed, kBounceHorizontalSpeed * away.z});
  }
}

void CharacterController::RespawnCheck() {
  // A dead player is not checked again, and a height equal to the threshold does not count as a
  // fall.
  if (dead || Motor->InitialSimulationPosition().y >= FallThreshHold) return;
  DestinationManager& registry = *DestinationManager::Instance();
  if (!registry.IsRaceMap()) {
    if (RulesOf(registry.currentMap).splashOnFall) {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::WaterSplash);
      if (WaterSplash) {
        // Detached first, so the effect no longer moves with the falling character.
        WaterSplash->transform().SetParent(nullptr);
        WaterSplash->Play();
      }
    }
    OnDead();
    return;
  }
  qv::Vec3 target = originPos;
  // A zero centre means no checkpoint has been touched, and originPos stays the target. Otherwise
  // a random spot across the whole box is taken.
  if (checkPoint.center != qv::Vec3(0)) {
    qv::Vec3 min = checkPoint.Min();
    qv::Vec3 max = checkPoint.Max();
    target = {qv::Random::Range(min.x, max.x), checkPoint.center.y + Motor->CapsuleYOffset(),
              qv::Random::Range(min.z, max.z)};
  }
  Motor->SetPosition(target, false);
  // Makes UpdateVelocity clear the speed gathered in the fall, which would otherwise carry on
  // after the teleport.
  motionState.recentlyRespawn = true;
}

}  // namespace quorvix
