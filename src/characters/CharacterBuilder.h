#pragma once
// Builds a character in code, the shape a character prefab has: a root object (the brain, or
// ExamplePlayer for the player) whose first child "Character" carries the capsule, the motor and the
// controller, the blob shadow, the models with their animators, the camera follow point, the emote
// holder and the name label. Everything is wired before the creation steps run.
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/MotorDriver.h"

namespace quorvix {

class CharacterController;
class ExamplePlayer;

class CharacterBuilder {
 public:
  static constexpr float kCapsuleRadius = 0.5f;
  static constexpr float kCapsuleHeight = 2;
  static constexpr float kCameraFollowHeight = 1.5f;
  static constexpr float kEmojiHolderHeight = 3;
  static constexpr float kNameLabelHeight = 2.4f;

  // The player's character, tagged "Player"; `animatorController` may be null (no animation).
  static ExamplePlayer& BuildPlayer(qv::World& world, std::shared_ptr<const qv::AnimatorController> animatorController);

  // A bot tagged "DInos" with the map's controller on "Character" and its brain on the root.
  template <typename Controller, typename Brain>
  static Controller& BuildBot(qv::World& world, std::shared_ptr<const qv::AnimatorController> animatorController) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("Bot");
    root.SetTag("DInos");
    qv::GameObject& body = BuildBody(world, root, animatorController);
    auto& controller = body.AddComponent<Controller>();
    WireBot(controller, body);
    auto& brain = root.AddComponent<Brain>();
    brain.trfEmojiHolder = body.transform().Find("EmojiHolder");
    return controller;
  }

 private:
  static qv::GameObject& BuildBody(qv::World& world, qv::GameObject& root,
                                   const std::shared_ptr<const qv::AnimatorController>& animatorController);
  template <typename Controller>
  static void WireBot(Controller& controller, qv::GameObject& body) {
    controller.Motor = body.GetComponent<qv::MotorDriver>();
    controller.MeshRoot = body.transform().Find("Model");
    controller.CameraFollowPoint = body.transform().Find("CameraFollowPoint");
  }
};

}  // namespace quorvix
