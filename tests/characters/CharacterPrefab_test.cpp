/*
 * Checks the Player and Character prefabs as they are stored in the asset folder. One test runs
 * the scene checker over the assets and keeps the messages about these two. The others instantiate
 * a prefab in the course world and look up its tags, components and named children; the player is
 * then also driven forward with a key press. The fixture swaps in a JSON scene source on top of
 * the normal course, so prefab content and the code-built course share one world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "characters/CharacterModel.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/PrefabLibrary.h"
#include "platform/engine/SceneChecker.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/render/scene/WorldLabel.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

const std::string kAssets = std::string(QV_SOURCE_DIR) + "/assets";

TEST(CharacterPrefabs, ReadWithoutProblems) {
  qv::InstallAssetResolvers(kAssets);
  std::vector<std::string> ours;
  // The checker reports on the whole asset folder, so its messages are filtered by path. A problem
  // elsewhere does not fail this test, while a path that merely begins with prefabs/Character
  // still counts.
  for (const std::string& problem : qv::CheckScenes(kAssets)) {
    if (problem.find("prefabs/Player") != std::string::npos || problem.find("prefabs/Character") != std::string::npos) {
      ours.push_back(problem);
    }
  }
  EXPECT_THAT(ours, IsEmpty());
}

class PlayerPrefab : public PlayerOnCourse {
 protected:
  void SetUp() override {
    // The base set-up comes first because it prepares physics, the game manager and the floor that
    // the instantiated player later runs on.
    PlayerOnCourse::SetUp();
    qv::InstallAssetResolvers(kAssets);
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(kAssets));
  }
};

TEST_F(PlayerPrefab, IsWiredAndRunsFromTheJoystick) {
  AddRegistry(Map::Hexagon);
  qv::GameObject& root = world.Instantiate(qv::PrefabLibrary::Get("Player"), qv::Vec3(0), qv::kIdentity);
  ExamplePlayer& player = *root.GetComponent<ExamplePlayer>();
  ASSERT_TRUE(player.Character);
  CharacterController& character = *player.Character;
  qv::GameObject& body = character.gameObject();
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(body.tag(), "Player");
  EXPECT_EQ(character.Motor.Get(), body.GetComponent<qv::MotorDriver>());
  const qv::CapsuleCollider& capsule = *body.GetComponent<qv::CapsuleCollider>();
  // The prefab must repeat the capsule size of CharacterBuilder, because other character tests run
  // on bodies built in code with those constants.
  EXPECT_FLOAT_EQ(capsule.radius, CharacterBuilder::kCapsuleRadius);
  EXPECT_FLOAT_EQ(capsule.height, CharacterBuilder::kCapsuleHeight);
  EXPECT_EQ(character.OrientationMethod, OrientationMethod::TowardsMovement);
  EXPECT_EQ(character.CameraFollowPoint.Get(), body.transform().Find("CameraFollowPoint"));
  EXPECT_EQ(player.trfEmojiHolder.Get(), body.transform().Find("EmojiHolder"));
  EXPECT_NE(body.GetComponent<qv::BlobShadowCaster>(), nullptr);
  ASSERT_NE(body.transform().Find("NameLabel"), nullptr);
  EXPECT_NE(body.transform().Find("NameLabel")->gameObject().GetComponent<qv::WorldLabel>(), nullptr);
  std::vector<qv::Animator*> animators = body.GetComponentsInChildren<qv::Animator>(true);
  // Stops the test on a wrong count, since animators[0] is read further down.
  ASSERT_EQ(animators.size(), 3u) << "one per model: dino, dragon, bird";
  for (qv::Animator* animator : animators) {
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_EQ(animator->controller()->name, "Character");
  }

  // Starting at the origin makes the z position below equal to the distance run in one second.
  character.SetStartPosition({0, 0, 0});
  qv::Input::state().PressKey(qv::KeyCode::W);
  Frames(1);
  EXPECT_EQ(character.thisAnimator.Get(), animators[0]);
  EXPECT_GT(character.transform().position().z, 6);
  EXPECT_TRUE(character.thisAnimator->GetBool("Running"));
}

TEST_F(PlayerPrefab, TheBotBodyCarriesItsModelsAndMotor) {
  qv::GameObject& root = world.Instantiate(qv::PrefabLibrary::Get("Character"), qv::Vec3(0), qv::kIdentity);
  EXPECT_EQ(root.tag(), "DInos");
  qv::Transform* body = root.transform().Find("Character");
  // Must stop here when the child is missing, as each check below goes through this pointer.
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->gameObject().GetComponent<qv::MotorDriver>(), nullptr);
  EXPECT_EQ(body->gameObject().GetComponentsInChildren<qv::Animator>(true).size(), 3u);
  EXPECT_NE(body->Find("EmojiHolder"), nullptr);
  EXPECT_NE(body->Find("CameraFollowPoint"), nullptr);
}

}  // namespace
}  // namespace quorvix::test
