#pragma once
// Stand-in for the player's input component until it is in the build: its on-screen controls.
#include "characters/ExampleCharacterCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/JumpButton.h"

namespace quorvix {

class ExamplePlayer : public qv::Component {
 public:
  qv::Ref<ExampleCharacterCamera> CharacterCamera;
  qv::Ref<qv::Joystick> eTCJoystick;
  qv::Ref<qv::JumpButton> Jump;
};

}  // namespace quorvix
