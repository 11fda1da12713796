/*
 * Covers renaming in the lobby: the rules a name must pass, the one free change and the later
 * changes that wait for a video. CreateChanger builds the panel with its two price marks, and
 * Rename takes the player's path of opening, typing and applying. The outcome is read from the
 * panel's state, the player's record and the stored flag of the free change. A test that wants the
 * free change spent stores that flag before it creates the changer.
 */
#include "ui/lobby/NameChanger.h"

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingSave.h"
#include "ui/UiFixture.h"

namespace quorvix::testing {
namespace {

class NameChangerTest : public UiFixture {
 protected:
  // The default name is a # and the first five characters of this id, so 4b2fb9e0 gives #4b2fb.
  NameChangerTest() { SettingSave::Create("4b2fb9e0"); }

  NameChanger& CreateChanger() {
    qv::World::ConstructionScope scope(world);
    menuName = &world.CreateObject("Name", &canvas.transform()).AddComponent<qv::Text>();
    panel = &world.CreateObject("Panel", &canvas.transform());
    input = &world.CreateObject("Input", &panel->transform()).AddComponent<qv::InputField>();
    apply = &world.CreateObject("Apply", &panel->transform()).AddComponent<qv::Button>();
    // Both marks sit on the apply button and take turns: the free one shows until the free change
    // is used, then the video one.
    free = &world.CreateObject("Free", &apply->transform());
    video = &world.CreateObject("Video", &apply->transform());
    panel->SetActive(false);
    NameChanger& changer = world.CreateObject("NameChanger").AddComponent<NameChanger>();
    changer.MenuName = menuName;
    changer.NamePanel = panel;
    changer.PanelName = input;
    changer.btnApplyName = apply;
    changer.goChangeNameFree = free;
    changer.goChangeNameAds = video;
    return changer;
  }

  // Nothing is returned: an accepted name closes the panel, while a refused or waiting one leaves
  // it open.
  void Rename(NameChanger& changer, const std::string& name) {
    changer.OpenChangeNamePanel();
    input->SetText(name);
    apply->onClick.Invoke();
  }

  qv::Text* menuName = nullptr;
  qv::GameObject* panel = nullptr;
  qv::InputField* input = nullptr;
  qv::Button* apply = nullptr;
  qv::GameObject* free = nullptr;
  qv::GameObject* video = nullptr;
};

TEST_F(NameChangerTest, TheNameRulesKeepANameReadable) {
  // A refusal is a text key, and an empty one means the name is accepted. The limit is 16: sixteen
  // characters pass and seventeen do not. The accented name has 15 letters but takes 20 bytes in
  // UTF-8, so a count of bytes would refuse it. Blanks alone count as an empty name.
  const struct {
    std::string name;
    std::string refusal;
  } cases[] = {
      {"Rex", ""},
      {"Dino Queen 2000", ""},
      {"0123456789abcdef", ""},                     // exactly the limit
      {"Ünïcödé Ëmpress", ""},                       // letters, not bytes, are counted
      {"", "Script/Name is empty"},
      {"   ", "Script/Name is empty"},
      {"0123456789abcdefg", "Script/Name is too long"},
      {"Rex\tRex", "Script/Name has hidden characters"},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(NameChanger::RefusalOf(example.name), example.refusal) << '"' << example.name << '"';
  }
}

TEST_F(NameChangerTest, AFreshInstallShowsTheDefaultNameAndRenamesOnceForFree) {
  NameChanger& changer = CreateChanger();
  Step();
  EXPECT_EQ(menuName->text, "#4b2fb");
  EXPECT_TRUE(free->activeSelf());
  EXPECT_FALSE(video->activeSelf());

  Rename(changer, "Rex");

  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(menuName->text, "Rex");
  // Searching the stored JSON shows that the name was saved, not only changed in memory.
  EXPECT_NE(qv::PrefsStore::Current().GetString(SettingSave::Key, "").find("\"PlayerName\":\"Rex\""), std::string::npos);
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::IS_CHANGE_NAME_FREE, true));
  EXPECT_FALSE(free->activeSelf());
  EXPECT_TRUE(video->activeSelf());
}

TEST_F(NameChangerTest, ARefusedNameChangesNothingAndKeepsTheFreeChange) {
  NameChanger& changer = CreateChanger();
  Step();

  Rename(changer, "  ");

  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(SettingSave::playerData.PlayerName, "#4b2fb");
  // The free change is tracked both in the component and in the store, and a refusal must spend
  // neither.
  EXPECT_TRUE(changer.isChangeNameFree);
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::IS_CHANGE_NAME_FREE, true));
}

TEST_F(NameChangerTest, AfterTheFreeChangeANameWaitsForAVideo) {
  PlayerPrefX::SetBool(KeyGame::IS_CHANGE_NAME_FREE, false);
  NameChanger& changer = CreateChanger();
  Step();

  Rename(changer, "Rex");  // no ad service here: the video never completes

  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(SettingSave::playerData.PlayerName, "#4b2fb");
}

TEST_F(NameChangerTest, MarkupInANameShowsAsTyped) {
  NameChanger& changer = CreateChanger();
  Step();

  Rename(changer, "<b>Rex</b>");

  EXPECT_EQ(SettingSave::playerData.PlayerName, "<b>Rex</b>");
  // A single run that still contains the tags shows that they were not read as markup.
  ASSERT_EQ(menuName->Runs().size(), 1u);
  EXPECT_EQ(menuName->Runs()[0].text, "<b>Rex</b>");
}

}  // namespace
}  // namespace quorvix::testing
