#pragma once
// The player's input component, on the character's root: each frame it reads the on-screen joystick
// and the jump button (or the autopilot holding them), hands the record to the CharacterController,
// plays the jump sound and the running trail, reports the race finish, and turns the orbit camera
// with swipes.
#include "characters/RoundGuide.h"
#include "core/CharacterSpawning.h"
#include "core/RoundReports.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/JumpButton.h"
#include "platform/ui/UiEvent.h"

namespace quorvix {

class CharacterController;
class ExampleCharacterCamera;
class PlayerAutopilot;

class ExamplePlayer : public RoundPlayer, public TeamMember {
 public:
  static constexpr float kJumpCooldown = 0.8f;  // seconds between two jump-button jumps
  static constexpr float kTrailInterval = 0.1f;
  static constexpr float kTrailAxisThreshold = 0.3f;
  static constexpr float kHideAfterFinishSeconds = 2;
  static constexpr float kFarPastFinish = 2;  // this far past the line at the report, hide at once
  static constexpr float kStickSwipePixelsPerSecond = 1500;  // the right stick held right over

  // The rounds' own player components register with this (with the controller and camera headers
  // included): QV_COMPONENT(Variant, ExamplePlayer::AddFields(fields)).
  template <typename Owner>
  static qv::FieldSet<Owner>& AddFields(qv::FieldSet<Owner>& fields) {
    return fields.Add("Character", &ExamplePlayer::Character)
        .Add("CharacterCamera", &ExamplePlayer::CharacterCamera)
        .Add("eTCJoystick", &ExamplePlayer::eTCJoystick)
        .Add("Jump", &ExamplePlayer::Jump)
        .Add("smoothRotateFactor", &ExamplePlayer::smoothRotateFactor)
        .Add("trailParticle", &ExamplePlayer::trailParticle)
        .Add("trfEmojiHolder", &ExamplePlayer::trfEmojiHolder);
  }

  qv::Ref<CharacterController> Character;
  qv::Ref<ExampleCharacterCamera> CharacterCamera;
  bool startJump = false;  // a jump waiting to be sent
  bool setScore = false;   // the finish was reported
  qv::Ref<qv::Joystick> eTCJoystick;
  qv::Ref<qv::JumpButton> Jump;
  float deltaSwipeX = 0;
  float deltaSwipeY = 0;
  qv::Vec3 touchPrevPos{0};
  float smoothRotateFactor = 0.1f;
  int fingerRotateCamId = -1;  // -1: no finger steers the camera
  int halfWidth = 0;           // pixels
  qv::Ref<qv::ParticlePlayer> trailParticle;
  qv::Ref<qv::Transform> trfEmojiHolder;
  qv::Ref<RoundGuide> memoryMatchingManager;  // the round's guide (Memory Matching), none elsewhere
  float lastEmitTrailTime = 0;
  qv::UiEvent<> onPlayerFinishRace;
  float lastJumpTime = 0;
  bool canRotateCamera = true;  // swipes turn the camera: the camera-rotation setting

  // The jump button's action: on stable ground, at most once per kJumpCooldown.
  void JumpFunc();
  // The player's round is over: the joystick and the jump button are hidden, and from now on no
  // input moves the character, neither keys nor the autopilot.
  void TurnOffControls() override;
  void OnQualifiedInRace() override;
  qv::Vec3 PlaceOnCourse() const override;
  void SetTeamId(int id) { teamId = id; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  qv::Vec2 JoystickAxes();
  void EmitTrail();

 private:
  void ReportFinish();
  void ReadCameraSwipe();

  bool ControlsOn() const;

  qv::Ref<PlayerAutopilot> autopilot;
  int jumpListener = 0;
  bool controlsOff_ = false;
};

}  // namespace quorvix
