/*
 * Assembles a character as a root with a body below it. BuildBody makes the parts that player and
 * bots share; BuildPlayer then adds the player's controller, the ExamplePlayer on the root and a
 * trail, and links them. The links are found by child name, so the names given in BuildBody must
 * match those passed to Find here and in the header's bot template.
 */
#include "characters/CharacterBuilder.h"

#include "characters/CharacterController.h"
#include "characters/CharacterModel.h"
#include "characters/ExamplePlayer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/WorldLabel.h"

namespace quorvix {

qv::GameObject& CharacterBuilder::BuildBody(qv::World& world, qv::GameObject& root,
                                            const std::shared_ptr<const qv::AnimatorController>& animatorController) {
  qv::GameObject& body = world.CreateObject("Character", &root.transform());
  // The body copies the root's tag, so callers must tag the root before calling this.
  body.SetTag(root.tag());
  auto& capsule = body.AddComponent<qv::CapsuleCollider>();
  capsule.radius = kCapsuleRadius;
  capsule.height = kCapsuleHeight;
  // Raises the capsule by half its height, 2 / 2 = 1, so that its bottom sits at the body's origin
  // and the heights below are measured from the feet.
  capsule.center = qv::Vec3(0, kCapsuleHeight / 2, 0);
  body.AddComponent<qv::MotorDriver>();
  body.AddComponent<qv::BlobShadowCaster>();
  // The animator controller is assigned after the component is added, which relies on the caller
  // holding a ConstructionScope.
  world.CreateObject("Model", &body.transform()).AddComponent<CharacterModel>().animatorController = animatorController;
  world.CreateObject("CameraFollowPoint", &body.transform())
      .transform()
      .SetLocalPosition(qv::Vec3(0, kCameraFollowHeight, 0));
  world.CreateObject("EmojiHolder", &body.transform()).transform().SetLocalPosition(qv::Vec3(0, kEmojiHolderHeight, 0));
  qv::GameObject& label = world.CreateObject("NameLabel", &body.transform());
  label.transform().SetLocalPosition(qv::Vec3(0, kNameLabelHeight, 0));
  label.AddComponent<qv::WorldLabel>();
  return body;
}

ExamplePlayer& CharacterBuilder::BuildPlayer(qv::World& world,
                                             std::shared_ptr<const qv::AnimatorController> animatorController) {
  // Has to open before the first object is created and last until the return: creation steps wait
  // for it to end, and by then Motor, Character and the other links are set.
  qv::World::ConstructionScope scope(world);
  qv::GameObject& root = world.CreateObject("Player");
  root.SetTag("Player");
  qv::GameObject& body = BuildBody(world, root, animatorController);
  auto& controller = body.AddComponent<CharacterController>();
  controller.Motor = body.GetComponent<qv::MotorDriver>();
  controller.MeshRoot = body.transform().Find("Model");
  controller.CameraFollowPoint = body.transform().Find("CameraFollowPoint");
  controller.OrientationMethod = OrientationMethod::TowardsMovement;
  auto& player = root.AddComponent<ExamplePlayer>();
  player.Character = &controller;
  player.trfEmojiHolder = body.transform().Find("EmojiHolder");
  qv::GameObject& trail = world.CreateObject("Trail", &body.transform());
  player.trailParticle = &trail.AddComponent<qv::ParticlePlayer>();
  return player;
}

}  // namespace quorvix
