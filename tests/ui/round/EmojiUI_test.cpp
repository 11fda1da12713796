/*
 * Runs the emote panel inside a small simulated world and checks what the player would see. The
 * fixture builds a manager with five emote templates and a player with a holder transform; each
 * test then calls CreatePanel, steps the world, and reads the result back from the panel's own
 * fields and from which objects are active. Clicks are made by invoking a button's onClick
 * directly, so no pointer positions are involved. Most checks depend on game time, so the order of
 * steps, taps and waits inside a test matters.
 */
#include "ui/round/EmojiUI.h"

#include <string>
#include <vector>

#include "ui/UiFixture.h"
#include "characters/ExamplePlayer.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "profile/EmojiManager.h"
#include "profile/KeyGame.h"

namespace quorvix::testing {
namespace {

class EmojiUITest : public UiFixture {
 protected:
  EmojiUITest() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& managerObject = world.CreateObject("EmojiManager");
    manager = &managerObject.AddComponent<EmojiManager>();
    // The ids skip "04", so an id is not a position in the list: "05" sits at index 4. Code that
    // used the id as an index would fail the stored slots test.
    for (const char* id : {"00", "01", "02", "03", "05"}) {
      qv::GameObject& effect = world.CreateObject(std::string("Effect") + id, &managerObject.transform());
      effect.SetActive(false);
      manager->listEmojiTemplates.push_back({id, std::string("icon") + id, &effect.AddComponent<qv::ParticlePlayer>()});
    }
    qv::GameObject& character = world.CreateObject("Player");
    player = &character.AddComponent<ExamplePlayer>();
    holder = &world.CreateObject("EmojiHolder", &character.transform()).transform();
    player->trfEmojiHolder = holder;
  }

  // The panel, built in the frame before the round's first one.
  void CreatePanel(const std::string* storedSlots) {
    // A null pointer leaves the preference unset, which is how a test asks for the default slots.
    // The value is written before the panel component exists, so it is there however early the
    // panel reads it.
    if (storedSlots) qv::PrefsStore::Current().SetString(KeyGame::USER_LIST_EMOJI_USE, *storedSlots);
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("EmojiUI", &canvas.transform());
    panel = &root.AddComponent<EmojiUI>();
    panel->btnOpenPanel =
        &Element("Open", root.transform(), {100, 100}, {80, 80}).gameObject().AddComponent<qv::Button>();
    qv::GameObject& slots = Element("Panel", root.transform(), {300, 100}, {400, 100}).gameObject();
    // The panel starts closed, so the opening test sees a real change when it becomes active.
    slots.SetActive(false);
    panel->goPanel = &slots;
    panel->btnClosePanel =
        &Element("Close", slots.transform(), {0, 0}, {40, 40}).gameObject().AddComponent<qv::Button>();
    for (int slot = 0; slot < 4; ++slot) {
      qv::RectTransform& button = Element("Slot", slots.transform(), {100.f * slot, 50}, {80, 80});
      panel->listEmojiButton.emplace_back(&button.gameObject().AddComponent<qv::Button>());
      panel->listEmojiIconButton.emplace_back(
          Element("Icon", button.transform(), {0, 0}, {60, 60}).GetComponent<qv::Image>());
    }
  }

  qv::Button& Slot(int slot) const { return *panel->listEmojiButton[slot]; }
  const qv::Image& Icon(int slot) const { return *panel->listEmojiIconButton[slot]; }
  // Collects the ids in slot order, so one comparison checks the content, the order and the number
  // of slots together.
  std::vector<std::string> OwnedIds() const {
    std::vector<std::string> ids;
    for (const Emoji& emoji : panel->listEmojiOwned) ids.push_back(emoji.id);
    return ids;
  }
  // Takes an absolute game time, not a duration, and returns at once if that time has passed. The
  // small tolerance keeps rounding in the summed frame times from costing an extra frame. Game
  // time has to be advancing, or the loop does not end.
  void SecondsUntil(double gameTime) {
    while (world.time().time < gameTime - 1e-9) Step();
  }

  EmojiManager* manager = nullptr;
  ExamplePlayer* player = nullptr;
  qv::Transform* holder = nullptr;
  EmojiUI* panel = nullptr;
};

TEST_F(EmojiUITest, DefaultSlotsAreTheFirstFourEmotes) {
  CreatePanel(nullptr);
  Step();
  EXPECT_EQ(OwnedIds(), (std::vector<std::string>{"00", "01", "02", "03"}));
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(Slot(slot).interactable);
    EXPECT_EQ(Icon(slot).sprite, "icon0" + std::to_string(slot));
  }
}

TEST_F(EmojiUITest, StoredSlotsFillTheButtonsInOrderWithInstancesUnderTheHead) {
  // The last template is put in the first slot, so the icon check fails if the stored order is
  // ignored.
  const std::string stored = "05,01,02,03";
  CreatePanel(&stored);
  Step();
  EXPECT_EQ(Icon(0).sprite, "icon05");
  ASSERT_EQ(holder->childCount(), 4);
  for (int slot = 0; slot < 4; ++slot) {
    const qv::ParticlePlayer* instance = panel->listEmojiOwned[slot].particleSystem.Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->transform().parent(), holder);
    EXPECT_FALSE(instance->gameObject().activeSelf());
    EXPECT_NE(instance, manager->listEmojiTemplates[slot].particleSystem.Get()) << "an instance, not the template";
  }
}

TEST_F(EmojiUITest, ButtonsBeyondTheSlotsStayOffAndUnknownIdsPlayTheFirstEmote) {
  // No template has the id "42", so slot 0 falls back to "00" while "02" keeps its place. Two ids
  // make two slots, which leaves buttons 2 and 3 without an emote.
  const std::string stored = "42,02";
  CreatePanel(&stored);
  Step();
  EXPECT_EQ(OwnedIds(), (std::vector<std::string>{"00", "02"}));
  EXPECT_TRUE(Slot(1).interactable);
  EXPECT_FALSE(Slot(2).interactable);
  EXPECT_FALSE(Slot(3).interactable);
  EXPECT_TRUE(Icon(3).sprite.empty());
  EXPECT_FALSE(Icon(3).gameObject().activeSelf());
}

TEST_F(EmojiUITest, OpenButtonWaitsHalfASecondAtTheStartOfTheRound) {
  CreatePanel(nullptr);
  Step();
  EXPECT_FALSE(panel->btnOpenPanel->interactable);
  // The two waits sit 0.05 s either side of the half second, which leaves room for the length of a
  // frame.
  SecondsUntil(0.45);
  EXPECT_FALSE(panel->btnOpenPanel->interactable);
  SecondsUntil(0.55);
  EXPECT_TRUE(panel->btnOpenPanel->interactable);
}

TEST_F(EmojiUITest, OpenAndCloseSwapThePanelAndTheOpenButton) {
  CreatePanel(nullptr);
  // One second is past the opening wait, so the open button is already usable.
  SecondsUntil(1);
  panel->btnOpenPanel->onClick.Invoke();
  EXPECT_TRUE(panel->goPanel->activeSelf());
  EXPECT_FALSE(panel->btnOpenPanel->gameObject().activeSelf());
  panel->btnClosePanel->onClick.Invoke();
  EXPECT_FALSE(panel->goPanel->activeSelf());
  EXPECT_TRUE(panel->btnOpenPanel->gameObject().activeSelf());
}

TEST_F(EmojiUITest, PlayingAnEmoteClosesThePanelAndLocksTheOpenButtonForThreeSeconds) {
  CreatePanel(nullptr);
  // Starting at 20 s, the emote ends at 22.5 s and the lock at 23 s. The check at 22.6 s falls
  // between them, so it shows that the two run for different times.
  SecondsUntil(20);
  panel->btnOpenPanel->onClick.Invoke();
  Slot(2).onClick.Invoke();
  const qv::GameObject& shown = panel->listEmojiOwned[2].particleSystem->gameObject();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_EQ(shown.transform().parent(), holder);
  EXPECT_FALSE(panel->goPanel->activeSelf());
  EXPECT_TRUE(panel->btnOpenPanel->gameObject().activeSelf());
  EXPECT_FALSE(panel->btnOpenPanel->interactable);
  SecondsUntil(22.6);
  EXPECT_FALSE(shown.activeSelf()) << "the emote plays for 2.5 s";
  EXPECT_FALSE(panel->btnOpenPanel->interactable);
  SecondsUntil(23.05);
  EXPECT_TRUE(panel->btnOpenPanel->interactable);
}

// The emote key shows the slots' emotes in turn, each as a tap on its slot would, with the same
// wait after it; paused, it shows nothing.
TEST_F(EmojiUITest, TheEmoteActionShowsTheSlotsInTurn) {
  CreatePanel(nullptr);
  SecondsUntil(1);
  // The key is held for one step so that a frame sees it pressed, then released for another so
  // that the next tap counts as a new press.
  auto tapEmote = [this] {
    qv::Input::state().PressKey(qv::KeyCode::T);
    Step();
    qv::Input::state().ReleaseKey(qv::KeyCode::T);
    Step();
  };
  tapEmote();
  EXPECT_TRUE(panel->listEmojiOwned[0].particleSystem->gameObject().activeSelf());
  EXPECT_FALSE(panel->btnOpenPanel->interactable);
  tapEmote();
  EXPECT_FALSE(panel->listEmojiOwned[1].particleSystem->gameObject().activeSelf()) << "still waiting";
  // The first tap came just after 1 s, so its three second wait is over by 4.1 s and only the
  // pause can stop the next tap.
  SecondsUntil(4.1);
  qv::Time::SetTimeScale(0);
  tapEmote();
  qv::Time::SetTimeScale(1);
  EXPECT_FALSE(panel->listEmojiOwned[1].particleSystem->gameObject().activeSelf()) << "paused";
  // Slot 1 comes up here, not slot 2 or 3, so neither the tap during the wait nor the one during
  // the pause used up a turn.
  tapEmote();
  EXPECT_TRUE(panel->listEmojiOwned[1].particleSystem->gameObject().activeSelf());
}

TEST_F(EmojiUITest, FinishingTheRaceRemovesThePanelForTheRestOfTheRound) {
  CreatePanel(nullptr);
  SecondsUntil(1);
  player->onPlayerFinishRace.Invoke();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // The panel is switched back on by hand and the event raised again. If it were still listening,
  // it would be hidden a second time.
  panel->gameObject().SetActive(true);
  player->onPlayerFinishRace.Invoke();
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "it unsubscribed when it was disabled";
}

}  // namespace
}  // namespace quorvix::testing
