#pragma once
// The player on a small course: the character built in code, its inputs fed through the keyboard
// state the joystick also reads, and the jump button wired to the player's jump action.
#include "CourseFixture.h"
#include "characters/CharacterController.h"
#include "characters/ExamplePlayer.h"
#include "platform/input/Input.h"
#include "platform/ui/JumpButton.h"

namespace quorvix::test {

class PlayerOnCourse : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    qv::Input::state().Reset();
    AddBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
    AddMarker("Start", {0, 0, -5}, "StartingGround");
  }
  void TearDown() override { qv::Input::state().Reset(); }

  ExamplePlayer& AddPlayer(qv::Vec3 position, qv::Quat rotation = qv::kIdentity) {
    ExamplePlayer& player = CharacterBuilder::BuildPlayer(world, CharacterAnimatorController());
    player.Character->SetStartPosition(position);
    player.Character->SetStartRotation(rotation);
    return player;
  }

  qv::JumpButton& AddJumpButton(ExamplePlayer& player) {
    qv::World::ConstructionScope scope(world);
    auto& button = world.CreateObject("JumpButton").AddComponent<qv::JumpButton>();
    player.Jump = &button;
    return button;
  }

  // One frame as the app runs it: the input of the frame is published, then the world steps.
  void Frame() {
    qv::Input::state().Publish(kFrame);
    world.Step(kFrame);
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
};

}  // namespace quorvix::test
