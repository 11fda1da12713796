/*
 * Opens the emote slot dialog with a list of emotes and taps its slots through real pointer input.
 * The constructor builds a hidden dialog with four animated buttons, an icon on each, a canvas
 * group and a popup. ActiveDialog fills the icons, shows the dialog and takes the callback; a tap
 * then reports the slot index, lifts the raycast block and closes the dialog.
 */
#include "ui/QuickEmoteSelectDialog.h"

#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"

namespace quorvix::testing {
namespace {

class QuickEmoteSelectDialogTest : public UiFixture {
 protected:
  QuickEmoteSelectDialogTest() {
    qv::World::ConstructionScope scope(world);
    qv::RectTransform& root = Element("Dialog", canvas.transform(), {960, 540}, {800, 300});
    root.gameObject().SetActive(false);
    dialog = &root.gameObject().AddComponent<QuickEmoteSelectDialog>();
    dialog->canvasGroup = &root.gameObject().AddComponent<qv::CanvasGroup>();
    // Starts off, so the first test can see ActiveDialog switch it on.
    dialog->canvasGroup->blocksRaycasts = false;
    Popup& popup = root.gameObject().AddComponent<Popup>();
    popup.hasSound = false;
    dialog->popup = &popup;
    for (int slot = 0; slot < 4; ++slot) {
      // Slot positions are measured from the dialog's lower left corner, which SlotCentre has to
      // match.
      qv::RectTransform& button = Element("Slot", root.transform(), {100.f + 200.f * slot, 150}, {150, 150});
      dialog->listButtonSlot.emplace_back(&button.gameObject().AddComponent<AnimatedButton>());
      dialog->listIconButtonSlot.emplace_back(
          Element("Icon", button.transform(), {75, 75}, {100, 100}).GetComponent<qv::Image>());
    }
  }

  // Icon names follow from the ids, and the particle system is left null because these tests look
  // only at icons.
  static std::vector<Emoji> Emotes(std::initializer_list<const char*> ids) {
    std::vector<Emoji> emotes;
    for (const char* id : ids) emotes.push_back({id, std::string("icon") + id, nullptr});
    return emotes;
  }
  // The centre of slot button i on screen (the dialog is centred on the 1920 x 1080 screen).
  static qv::Vec2 SlotCentre(int slot) { return {560.f + 100.f + 200.f * slot, 390.f + 150.f}; }

  QuickEmoteSelectDialog* dialog = nullptr;
  std::vector<int> chosen;
};

TEST_F(QuickEmoteSelectDialogTest, ShowsOneIconPerSlotAndBlocksInput) {
  dialog->ActiveDialog(Emotes({"05", "01", "02", "03"}), [this](int slot) { chosen.push_back(slot); });
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_TRUE(dialog->canvasGroup->blocksRaycasts);
  const char* icons[] = {"icon05", "icon01", "icon02", "icon03"};
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(dialog->listIconButtonSlot[slot]->sprite, icons[slot]);
}

TEST_F(QuickEmoteSelectDialogTest, TappingASlotReportsItStopsBlockingAndCloses) {
  dialog->ActiveDialog(Emotes({"00", "01", "02", "03"}), [this](int slot) { chosen.push_back(slot); });
  Step();
  // The dialog's left edge is 960 - 400 = 560, so slot 2 is centred at x = 560 + 100 + 400 = 1060
  // and y = 540.
  Click(SlotCentre(2));
  Frames(8);  // the animated button answers 0.1 s after the click
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(dialog->canvasGroup->blocksRaycasts);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(QuickEmoteSelectDialogTest, FewerEmotesThanSlotsLeaveTheRestWithoutAnIcon) {
  // An icon left from an earlier use, which must be cleared when the new list is too short to
  // reach slot 3.
  dialog->listIconButtonSlot[3]->sprite = "stale";
  dialog->ActiveDialog(Emotes({"00", "01"}), nullptr);
  EXPECT_EQ(dialog->listIconButtonSlot[1]->sprite, "icon01");
  EXPECT_TRUE(dialog->listIconButtonSlot[3]->sprite.empty());
  Step();
  Click(SlotCentre(0));
  Frames(8);
  EXPECT_FALSE(dialog->gameObject().activeSelf()) << "closes without a callback too";
}

}  // namespace
}  // namespace quorvix::testing
