/*
 * Turns player input into one record per frame for the character, reports the race finish, and
 * drives the orbit camera. Start wires the camera, the joystick, the jump button and the optional
 * autopilot; Update then checks for the finish before it gathers movement and jump input and calls
 * SetInputs. A button press does not jump directly: JumpFunc raises startJump, and Update sends
 * and clears it. LateUpdate turns touch, mouse and stick movement into one swipe and passes it to
 * the camera, which follows its target even when the swipe is zero.
 */
#include "characters/ExamplePlayer.h"

#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "characters/PlayerAutopilot.h"
#include "characters/destination/DestinationManager.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiSystem.h"
#include "profile/DisplaySave.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(ExamplePlayer, ExamplePlayer::AddFields(fields));

void ExamplePlayer::Awake() {
  // Without a UiSystem halfWidth stays 0, so a touch at any positive x may steer the camera.
  if (const qv::UiSystem* ui = world().GetSystem<qv::UiSystem>()) halfWidth = static_cast<int>(ui->screenSize().x / 2);
}

void ExamplePlayer::Start() {
  if (CharacterCamera && Character) {
    if (Character->CameraFollowPoint) CharacterCamera->SetFollowTransform(*Character->CameraFollowPoint);
    // The camera's obstruction cast looks past the colliders listed here, so the character's own
    // body does not pull it in.
    CharacterCamera->IgnoredColliders.clear();
    for (qv::Collider* collider : Character->gameObject().GetComponentsInChildren<qv::Collider>(true)) {
      CharacterCamera->IgnoredColliders.emplace_back(collider);
    }
  }
  if (!eTCJoystick) eTCJoystick = world().FindObjectOfType<qv::Joystick>();
  if (!memoryMatchingManager) memoryMatchingManager = world().FindObjectOfType<RoundGuide>();
  // The player's own choice when one was made, else the remote default.
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  canRotateCamera = PlayerPrefX::GetBool(KeyGame::CAN_ROTATE_CAMERA, !roster || roster->enableRotateCamera);
  if (Jump) jumpListener = Jump->onPress.AddListener([this] { JumpFunc(); });
  if (PlayerAutopilot::Enabled) {
    autopilot = GetComponent<PlayerAutopilot>();
    if (!autopilot) autopilot = &gameObject().AddComponent<PlayerAutopilot>();
  }
}

void ExamplePlayer::OnDestroy() {
  if (Jump) Jump->onPress.RemoveListener(jumpListener);
}

// Clearing setScore lets a player that is enabled again report another finish.
void ExamplePlayer::OnEnable() {
  lastJumpTime = 0;
  setScore = false;
}

void ExamplePlayer::JumpFunc() {
  if (!ControlsOn() || !Character || !Character->Motor || !Character->Motor->GroundingStatus().isStableOnGround) return;
  const float now = static_cast<float>(qv::Time::GameTime());
  // With a jump accepted at 5.0 s, a press at 5.5 s is dropped and one at 6.0 s goes through.
  if (now - lastJumpTime <= kJumpCooldown) return;
  startJump = true;
  lastJumpTime = now;
}

void ExamplePlayer::OnQualifiedInRace() {
  if (CharacterCamera) CharacterCamera->PlayerFinish();
}

qv::Vec3 ExamplePlayer::PlaceOnCourse() const {
  return Character ? Character->standingPosition : transform().position();
}

void ExamplePlayer::TurnOffControls() {
  // Nothing in this class sets this back to false. Clearing startJump with it drops a jump that
  // was accepted but not yet sent.
  controlsOff_ = true;
  startJump = false;
  if (eTCJoystick) eTCJoystick->gameObject().SetActive(false);
  if (Jump) Jump->gameObject().SetActive(false);
}

// While game time stands still (the pause panel), nothing pressed reaches the character, so a
// button pressed on the panel is no jump when the round goes on.
bool ExamplePlayer::ControlsOn() const { return !controlsOff_ && !RoundFinished() && qv::Time::TimeScale() > 0; }

// The sources exclude one another: the autopilot wins over the on-screen joystick, and the
// keyboard axes are read when neither exists.
qv::Vec2 ExamplePlayer::JoystickAxes() {
  if (autopilot) return autopilot->HoldJoystick(*this);
  if (eTCJoystick) return eTCJoystick->axes();
  return {qv::Input::GetAxisRaw("Horizontal"), qv::Input::GetAxisRaw("Vertical")};
}

void ExamplePlayer::EmitTrail() {
  const float now = static_cast<float>(qv::Time::GameTime());
  // Running and jumping share this timer, so a jump within 0.1 s of the last running burst adds no
  // burst of its own.
  if (!trailParticle || now - lastEmitTrailTime <= kTrailInterval) return;
  trailParticle->Play();
  lastEmitTrailTime = now;
}

void ExamplePlayer::Update() {
  if (!Character || RoundStarting()) return;
  ReportFinish();
  // ReportFinish may have just deactivated this object, in which case no more input is sent.
  if (!isActiveAndEnabled()) return;

  PlayerCharacterInputs inputs;
  const bool held = memoryMatchingManager && memoryMatchingManager->HoldsPlayerStill();
  if (!held && !Character->isBouncing && ControlsOn()) {
    qv::Vec2 axes = JoystickAxes();
    inputs.MoveAxisForward = axes.y;
    inputs.MoveAxisRight = axes.x;
    if (Character->Motor->GroundingStatus().isStableOnGround) {
      if (qv::Input::GetActionDown(qv::InputAction::Jump)) startJump = true;
      if (glm::length(axes) > kTrailAxisThreshold) EmitTrail();
    }
    // Tested outside the ground check, so a jump JumpFunc accepted on the ground still goes out if
    // the character has left it since.
    if (startJump) {
      qv::log::Debug("Player jumps");
      inputs.JumpDown = true;
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::Jump);
      startJump = false;
      EmitTrail();
    }
  }
  inputs.CameraRotation = CharacterCamera ? CharacterCamera->transform().rotation() : qv::kIdentity;
  // Sent even while the player is held, bouncing or without controls; the move and jump fields
  // then keep their initial values.
  Character->SetInputs(inputs);
}

void ExamplePlayer::ReportFinish() {
  if (setScore || Character->transform().position().z < Character->lastPoint.z ||
      !DestinationManager::Instance()->IsRaceMap()) {
    return;
  }
  ReportPlaced(Character->index);
  setScore = true;
  qv::GameObject& characterObject = Character->gameObject();
  // With the line at z 100, a character first seen at z 101 is reported and hidden two seconds
  // later, while one at z 102 is hidden at once.
  if (characterObject.transform().position().z >= Character->lastPoint.z + kFarPastFinish) {
    characterObject.SetActive(false);
    gameObject().SetActive(false);
  }
  onPlayerFinishRace.Invoke();
  // Already hidden, by the branch above or by a listener: no delayed hide is needed.
  if (!isActiveAndEnabled()) return;
  ToolUtils::DelayFunction(
      *this,
      [this] {
        if (Character) Character->gameObject().SetActive(false);
        gameObject().SetActive(false);
      },
      kHideAfterFinishSeconds);
}

void ExamplePlayer::LateUpdate() {
  // Read even when camera rotation is switched off, so the tracked finger is still released when
  // it lifts.
  ReadCameraSwipe();
  const DisplaySettings& display = DisplaySave::settings();
  const qv::Vec3 swipe = qv::Vec3(deltaSwipeX, deltaSwipeY, 0) * display.cameraSensitivity;
  const qv::Vec3 rotation = canRotateCamera ? swipe : qv::Vec3(0);
  if (!CharacterCamera) return;
  CharacterCamera->InvertX = display.invertX;
  CharacterCamera->InvertY = display.invertY;
  CharacterCamera->UpdateWithInput(qv::Time::DeltaTime(), 0, rotation);
}

void ExamplePlayer::ReadCameraSwipe() {
  deltaSwipeX = 0;
  deltaSwipeY = 0;
  const qv::UiSystem* ui = world().GetSystem<qv::UiSystem>();
  for (int i = 0; i < qv::Input::touchCount(); ++i) {
    const qv::Touch& touch = qv::Input::GetTouch(i);
    // One finger steers at a time: it must land on the right half, off the UI, and keeps the role
    // until it ends or is cancelled, wherever it moves.
    if (fingerRotateCamId == -1 && touch.phase == qv::TouchPhase::Began && touch.position.x > halfWidth &&
        !(ui && ui->IsPointerOverUI(touch.fingerId))) {
      fingerRotateCamId = touch.fingerId;
      // The first move is measured from the touchdown point, so the view does not jump. With a
      // factor of 0.1, a 30 pixel move gives a swipe of 3.
      touchPrevPos = {touch.position, 0};
    }
    if (touch.fingerId != fingerRotateCamId) continue;
    if (touch.phase == qv::TouchPhase::Ended || touch.phase == qv::TouchPhase::Canceled) {
      fingerRotateCamId = -1;
    } else if (touch.phase == qv::TouchPhase::Moved) {
      deltaSwipeX = (touch.position.x - touchPrevPos.x) * smoothRotateFactor;
      deltaSwipeY = (touch.position.y - touchPrevPos.y) * smoothRotateFactor;
      touchPrevPos = {touch.position, 0};
    }
  }
  // Desktop: the right mouse button swipes the same way.
  constexpr int kRightMouseButton = 1;
  qv::Vec2 mouse = qv::Input::mousePosition();
  // The press frame is left out because touchPrevPos still holds an older position; the line after
  // this block stores the new one.
  if (qv::Input::GetMouseButton(kRightMouseButton) && !qv::Input::GetMouseButtonDown(kRightMouseButton)) {
    deltaSwipeX = (mouse.x - touchPrevPos.x) * smoothRotateFactor;
    deltaSwipeY = (mouse.y - touchPrevPos.y) * smoothRotateFactor;
  }
  if (qv::Input::GetMouseButton(kRightMouseButton)) touchPrevPos = {mouse, 0};
  // The pad's right stick and the camera keys turn as a steady swipe while held.
  const float stickSwipe = kStickSwipePixelsPerSecond * smoothRotateFactor * qv::Time::DeltaTime();
  // Added to the swipe, not replacing it. A held stick has no per-frame distance, hence the frame
  // time: full tilt at 60 frames per second and a factor of 0.1 adds 1500 * 0.1 / 60 = 2.5 each
  // frame.
  deltaSwipeX += qv::Input::actions().look.x * stickSwipe;
  deltaSwipeY += qv::Input::actions().look.y * stickSwipe;
}

}  // namespace quorvix
