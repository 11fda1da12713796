/*
 * Checks the name tag that floats by a character: whether it exists, what it says, where it stands
 * and which way it faces. The roster supplies the text and the switch for showing names, a
 * character carries them to its tag component, and the label appears once the world steps. A main
 * camera at a fixed place gives the facing test its numbers. The player's name lives in static
 * settings, so the fixture saves it and puts it back.
 */
#include "ui/TextFollow.h"

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "core/PlayerDataManager.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"
#include "profile/SettingSave.h"

namespace quorvix::testing {
namespace {

// A roster of three named bots and the player at index 49, without the creation work.
class NamedRoster : public PlayerDataManager {
 protected:
  // Bot 1 gets a name with markup in it for the escaping test, and initialIndex 12 becomes the
  // sprite number in front of the player's name.
  void Initial() override {
    for (int index = 0; index < kRosterSize; ++index) {
      DinoList.emplace_back(std::make_shared<Skin>(), true, index, "Bot" + std::to_string(index));
    }
    DinoList[1].BotName = "<b>Rex</b>";
    initialIndex = 12;
  }
};

class TextFollowTest : public UiFixture {
 protected:
  TextFollowTest() {
    roster = &world.CreateObject("PlayerDataManager").AddComponent<NamedRoster>();
    savedName = SettingSave::playerData.PlayerName;
    SettingSave::playerData.PlayerName = "Ana & <Co>";
    qv::GameObject& eye = world.CreateObject("Camera");
    eye.SetTag(qv::SceneCamera::kMainCameraTag);
    eye.AddComponent<qv::SceneCamera>();
    eye.transform().SetPosition({0, 6, -10});
    camera = &eye.transform();
  }
  ~TextFollowTest() override { SettingSave::playerData.PlayerName = savedName; }

  // Places the character as the spawner does: the roster hands its tag the switch and the name.
  TextFollow& CreateCharacter(int index, qv::Vec3 at) {
    // The switch and the name are set within the construction scope and before any step, so the
    // tag's first frame already has both.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& character = world.CreateObject("Character");
    character.transform().SetPosition(at);
    TextFollow& tag = character.AddComponent<TextFollow>();
    tag.showName = roster->showName;
    tag.name = roster->TagText(index);
    return tag;
  }

  PlayerDataManager* roster = nullptr;
  qv::Transform* camera = nullptr;
  std::string savedName;
};

TEST_F(TextFollowTest, NoTagWhileNamesAreHidden) {
  roster->showName = false;
  TextFollow& tag = CreateCharacter(3, {0, 0, 0});
  Step();
  EXPECT_FALSE(tag.text);
  EXPECT_EQ(world.FindObjectOfType<qv::WorldLabel>(), nullptr);
}

// The sprite tag is the roster's own markup and stays as it is, while the &, < and > of the
// player's name are escaped.
TEST_F(TextFollowTest, BotsShowTheirNameAndThePlayerTheFlagBeforeTheName) {
  roster->showName = true;
  TextFollow& bot = CreateCharacter(3, {0, 0, 0});
  TextFollow& player = CreateCharacter(49, {2, 0, 0});
  Step();
  ASSERT_TRUE(bot.text);
  ASSERT_TRUE(player.text);
  EXPECT_EQ(bot.text->text, "Bot3");
  EXPECT_EQ(player.text->text, "<sprite=12>Ana &amp; &lt;Co&gt;");
}

TEST_F(TextFollowTest, NamesFromOutsideCannotCarryMarkup) {
  roster->showName = true;
  EXPECT_EQ(roster->TagText(1), "&lt;b&gt;Rex&lt;/b&gt;");
}

TEST_F(TextFollowTest, FollowsAtTheOffsetAndTurnsTowardsTheCamerasHeightAndDepth) {
  roster->showName = true;
  TextFollow& follow = CreateCharacter(3, {4, 0, 5});
  Step();
  // Moved after the label exists, so the second step tests following, not just the first
  // placement. From (5, 1, 8) the label stands at (4.8, 2, 8), an offset of (-0.2, 1, 0).
  follow.transform().SetPosition({5, 1, 8});
  Step();
  const qv::Transform& tag = follow.text->transform();
  const qv::Vec3 at = tag.position();
  EXPECT_NEAR(at.x, 4.8f, 1e-4);
  EXPECT_NEAR(at.y, 2.f, 1e-4);
  EXPECT_NEAR(at.z, 8.f, 1e-4);
  const qv::Vec3 forward = tag.forward();
  EXPECT_NEAR(forward.x, 0, 1e-4) << "the camera's x does not turn it";
  // The way to the camera with x left out is (0, 4, -18), so the unit vector's y is 4 / sqrt(340),
  // about 0.217.
  const qv::Vec3 toEye = qv::Vec3{0, 6 - 2.f, -10 - 8.f};
  EXPECT_NEAR(forward.y, toEye.y / std::sqrt(toEye.y * toEye.y + toEye.z * toEye.z), 1e-4);
}

TEST_F(TextFollowTest, TagHidesWithItsCharacterAndGoesWithIt) {
  roster->showName = true;
  TextFollow& follow = CreateCharacter(3, {0, 0, 0});
  Step();
  qv::GameObject& tag = follow.text->gameObject();
  // No step comes between the switch and the check: the tag must hide and return at once, not on
  // the next frame.
  follow.gameObject().SetActive(false);
  EXPECT_FALSE(tag.activeSelf());
  follow.gameObject().SetActive(true);
  EXPECT_TRUE(tag.activeSelf());
  // The tag reference must not be used from here on, since the label goes with its character; the
  // last check searches the world instead.
  world.Destroy(follow.gameObject());
  Step();
  Step();
  EXPECT_EQ(world.FindObjectOfType<qv::WorldLabel>(true), nullptr);
}

}  // namespace
}  // namespace quorvix::testing
