/*
 * Works the wardrobe in the lobby scene: what it lists, what a tap puts on, how a model is
 * unlocked and how reward pools are split. Open goes through the menu and stores the two
 * controllers. Tests then switch tabs on the inventory controller, which changes the rows the
 * scroller holds, and reach items by id through Cell and Tap. What the cells say is checked
 * against SkinManager and the stored preferences. Open must come first, and cells are looked up
 * afresh after a change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyScene.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/QuickEmoteSelectDialog.h"
#include "ui/lobby/InventoryController.h"
#include "ui/lobby/InventoryScrollerController.h"
#include "ui/lobby/MenuUI.h"

namespace quorvix::testing {
namespace {

class Wardrobe : public LobbyScene {
 protected:
  void Open() {
    LoadLobby();
    Find<MenuUI>().OpenInventory();
    Step();
    wardrobe = &Find<InventoryController>();
    list = &Find<InventoryScrollerController>();
  }

  // Flattens the list into its cells, in list order. The cast gives null for headers and footers,
  // and the unused places of a short row are null too, so a section of five items yields five
  // cells, not eight.
  std::vector<std::shared_ptr<InventoryScrollElementData>> Cells() const {
    std::vector<std::shared_ptr<InventoryScrollElementData>> cells;
    for (const auto& entry : list->_data) {
      if (auto* row = dynamic_cast<InventoryScrollRowData*>(entry.get())) {
        for (const auto& cell : row->cellDatas) {
          if (cell) cells.push_back(cell);
        }
      }
    }
    return cells;
  }

  // Ids repeat between tabs: 01 is a face in one and an emote in another. The right tab must
  // therefore be open before asking. An id that is not listed throws, which fails the test with
  // its name.
  std::shared_ptr<InventoryScrollElementData> Cell(const std::string& id) const {
    for (const auto& cell : Cells()) {
      if (cell->itemData.id == id) return cell;
    }
    throw std::runtime_error("no cell " + id);
  }

  // Taps the cell's own button, as the player does.
  void Tap(const std::string& id) {
    list->OnSelectItem(Cell(id));
    Step();
  }

  // An unset reference counts as not shown, and so does an active object under a hidden parent.
  static bool Shown(const qv::Ref<qv::GameObject>& object) { return object && object->activeInHierarchy(); }

  InventoryController* wardrobe = nullptr;
  InventoryScrollerController* list = nullptr;
};

TEST_F(Wardrobe, AFreshInstallWearsTheDefaultsAndListsEveryItemAsOwned) {
  Open();
  EXPECT_EQ(wardrobe->characterModelType, CharacterModelType::Dino);
  EXPECT_EQ(wardrobe->currentSelectedTab, InventoryTab::Face);
  EXPECT_TRUE(Shown(wardrobe->badgeUnlockDragon));
  EXPECT_TRUE(Shown(wardrobe->badgeUnlockBird));
  EXPECT_FALSE(wardrobe->listTabButton[static_cast<int>(InventoryTab::Horn)]->gameObject().activeSelf());

  // Owned header, three rows of the twelve faces, footer; then the empty Claim section.
  ASSERT_EQ(list->_data.size(), 7u);
  EXPECT_EQ(dynamic_cast<HeaderInventoryScrollData&>(*list->_data[0]).type, InventoryHeaderType::Owned);
  // Four faces go in a row, so the twelve fill entries 1 to 3 and the footer is entry 4. The Claim
  // header follows at 5, and entry 6 completes the total of seven.
  EXPECT_EQ(dynamic_cast<HeaderInventoryScrollData&>(*list->_data[5]).type, InventoryHeaderType::Claim);
  const auto cells = Cells();
  EXPECT_EQ(cells.size(), list->listItemFace.size());
  for (const auto& cell : cells) {
    EXPECT_TRUE(cell->isUnlocked) << cell->itemData.id;
    // The comparison covers both sides: face 01 must be marked as worn, and no other face may be.
    EXPECT_EQ(cell->isCurrentUse, cell->itemData.id == "01") << cell->itemData.id;
  }
  EXPECT_TRUE(Shown(wardrobe->listMarkRarelity[static_cast<int>(InventoryItemRarelity::Common)]));

  wardrobe->OnItemTab(InventoryTab::Skin);
  EXPECT_TRUE(Cell("00")->isCurrentUse);
  wardrobe->OnItemTab(InventoryTab::Emoji);
  for (const auto& [id, slot] : std::vector<std::pair<std::string, int>>{{"00", 1}, {"01", 2}, {"02", 3}, {"03", 4}}) {
    EXPECT_TRUE(Cell(id)->isEmojiUsed) << id;
    EXPECT_EQ(Cell(id)->emojiSlotId, slot) << id;
  }
  EXPECT_FALSE(Cell("04")->isEmojiUsed);
}

TEST_F(Wardrobe, TheListShowsTheCellsAndTheirPictures) {
  Open();
  // The data exists as soon as the wardrobe opens, but the list view gets some frames to create
  // objects for its rows.
  Seconds(0.2);
  qv::GameObject* cell = qv::World::Current().Find("Item 01");
  ASSERT_NE(cell, nullptr) << "the list view shows the first rows";
  EXPECT_EQ(wardrobe->inventoryScrollerController->listItemFace[1].image, "Item_Face_01");
}

TEST_F(Wardrobe, TappingAFaceOrABodyWearsItAtOnce) {
  Open();
  Tap("03");
  EXPECT_EQ(SkinManager::Instance()->playerFaceId, "03");
  EXPECT_EQ(qv::PrefsStore::Current().GetString(KeyGame::USER_FACE_ID_CURRENT_USE), "03");
  EXPECT_TRUE(Cell("03")->isCurrentUse && Cell("03")->isSelected);
  EXPECT_FALSE(Cell("01")->isCurrentUse);
  wardrobe->OnItemTab(InventoryTab::Skin);
  // The Skin tab is open now, so 07 is a body here and not a face.
  Tap("07");
  EXPECT_EQ(qv::PrefsStore::Current().GetString(KeyGame::USER_DINO_MAT_ID_CURRENT_USE), "07");
  // A stored id alone would not show that the character changed, so its material is compared with
  // the one the catalogue maps to that id.
  EXPECT_EQ(SkinManager::Instance()->GetPlayerSkin()->skinMat, SkinTextureMapper::Instance()->GetDinoSkinMaterial("07"));
}

TEST_F(Wardrobe, TheLockedDragonShowsItsPriceAndVideosAndLeavesThePlayerADino) {
  Open();
  wardrobe->OnModelTab(CharacterModelType::Dragon);
  EXPECT_TRUE(Shown(wardrobe->goContentLocked));
  EXPECT_FALSE(Shown(wardrobe->goContentUnlocked));
  EXPECT_EQ(wardrobe->txtUnlockModelByCoin->text, "180");
  EXPECT_EQ(wardrobe->txtUnlockModelByAds->text, "0/1");
  EXPECT_EQ(wardrobe->imgNotifyUnlockModel->sprite, "Model_Dragon");
  EXPECT_TRUE(wardrobe->listTabButton[static_cast<int>(InventoryTab::Horn)]->gameObject().activeSelf());
  for (const auto& mark : wardrobe->listMarkRarelity) EXPECT_FALSE(Shown(mark));
  // Looking at a model and being one are separate states: the tab changes what the wardrobe
  // displays, while SkinManager keeps the player's own model until the dragon is unlocked.
  EXPECT_EQ(SkinManager::Instance()->playerCharacterModelType, CharacterModelType::Dino);
  EXPECT_EQ(qv::PrefsStore::Current().GetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE), 0);
}

TEST_F(Wardrobe, TheDragonUnlocksWithExactlyItsPriceAndNotWithAGoldLess) {
  Open();
  wardrobe->OnModelTab(CharacterModelType::Dragon);
  // One gold below the price of 180. The refusal must leave the balance untouched, then exactly
  // 180 must be enough and end at 0.
  coins->SetCoin(179);
  wardrobe->OnUnlockModelByCoin();
  EXPECT_EQ(coins->TotalCoin(), 179);
  EXPECT_TRUE(Toasted("Not enough gold!"));
  EXPECT_TRUE(Shown(wardrobe->goContentLocked));

  coins->SetCoin(180);
  wardrobe->OnUnlockModelByCoin();
  EXPECT_EQ(coins->TotalCoin(), 0);
  EXPECT_TRUE(Toasted("Dragon unlocked!"));
  EXPECT_EQ(SkinManager::Instance()->playerCharacterModelType, CharacterModelType::Dragon);
  // The key is the prefix followed by the model's number, which is 1 for the dragon.
  EXPECT_TRUE(PlayerPrefX::GetBool(std::string(KeyGame::USER_MODEL_TYPE_UNLOCKED) + "1"));
  EXPECT_FALSE(Shown(wardrobe->badgeUnlockDragon));
  EXPECT_TRUE(Shown(wardrobe->goContentUnlocked));
  EXPECT_TRUE(Cell("01")->isCurrentUse) << "the unlocked dragon's list is shown";

  // The next opening starts from the dragon, the player's model now.
  wardrobe->OnBack();
  // A frame passes between closing and reopening, so the menu can see that the panel was closed.
  Step();
  Find<MenuUI>().OpenInventory();
  Step();
  EXPECT_EQ(wardrobe->characterModelType, CharacterModelType::Dragon);
  EXPECT_FALSE(Shown(wardrobe->badgeUnlockDragon));
  EXPECT_TRUE(Shown(wardrobe->badgeUnlockBird));
}

TEST_F(Wardrobe, ASecondTapOnAnEmoteOpensTheSlotsAndTheChosenSlotTakesIt) {
  Open();
  wardrobe->OnItemTab(InventoryTab::Emoji);
  Tap("05");
  QuickEmoteSelectDialog& slots = Find<QuickEmoteSelectDialog>();
  EXPECT_FALSE(slots.gameObject().activeSelf()) << "the first tap only selects and previews";
  Tap("05");
  ASSERT_TRUE(slots.gameObject().activeSelf());
  ASSERT_EQ(slots.listEmojiEachSlot.size(), 4u);
  EXPECT_EQ(slots.listEmojiEachSlot[1].id, "01");
  // The dialog counts slots from 0 and the cells from 1. Slot 1 is therefore the second place: 05
  // replaces 01 in 00,01,02,03, and its cell then reports slot 2.
  slots.onSlotClick(1);
  EXPECT_EQ(qv::PrefsStore::Current().GetString(KeyGame::USER_LIST_EMOJI_USE), "00,05,02,03");
  EXPECT_EQ(Cell("05")->emojiSlotId, 2);
  EXPECT_FALSE(Cell("01")->isEmojiUsed);
  EXPECT_EQ(Cell("05")->isCurrentUse, true) << "emotes mark the last one tapped, not one worn";
}

TEST_F(Wardrobe, ASectionOfFiveItemsTakesTwoRowsTheSecondWithOneCell) {
  Open();
  list->listItemFace.resize(5);
  // The shortened list takes effect only when the rows are built again, so the test leaves the
  // Face tab and comes back.
  wardrobe->OnItemTab(InventoryTab::Skin);
  wardrobe->OnItemTab(InventoryTab::Face);
  ASSERT_EQ(list->_data.size(), 6u);
  // Entry 0 is the header and entry 1 the full row of four, so entry 2 holds the fifth item alone.
  const auto& second = dynamic_cast<InventoryScrollRowData&>(*list->_data[2]);
  EXPECT_TRUE(second.cellDatas[0]);
  EXPECT_FALSE(second.cellDatas[1] || second.cellDatas[2] || second.cellDatas[3]);
  EXPECT_EQ(second.cellDatas[0]->rowIndex, 2);
}

TEST_F(Wardrobe, RewardPoolsSplitByTheUnlockedFlagsInPoolOrder) {
  Open();
  std::vector<InventoryDataItem> owned;
  std::vector<InventoryDataItem> notOwned;
  // The tabs and models are deliberately asked for in another order than the result has: bird is
  // named before dragon, yet dragon bodies come first. The pool's own order decides.
  list->GetListAllItemByRarelity({InventoryTab::Skin, InventoryTab::Face}, {CharacterModelType::Bird, CharacterModelType::Dragon},
                                 owned, notOwned, InventoryItemRarelity::Legendary);
  ASSERT_FALSE(notOwned.empty());
  // The split goes by the stored unlocked flags and not by what the list shows. A fresh install
  // lists all faces as unlocked, yet none of the legendary items counts as owned here.
  EXPECT_TRUE(owned.empty());
  EXPECT_EQ(notOwned.front().type, InventoryItemType::DragonSkin) << "dragon bodies come before bird bodies";
  EXPECT_EQ(notOwned.back().type, InventoryItemType::Face);
  // TabOf and ModelOf turn the item's type back into the tab and model that UnlockItem takes. The
  // call sets the flag and also puts the item on, which the last check relies on.
  InventoryController::UnlockItem(TabOf(notOwned.front().type), ModelOf(notOwned.front().type), notOwned.front().id);
  list->GetListAllItemByRarelity({InventoryTab::Skin, InventoryTab::Face}, {CharacterModelType::Bird, CharacterModelType::Dragon},
                                 owned, notOwned, InventoryItemRarelity::Legendary);
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(SkinManager::Instance()->playerDragonSkinId, owned.front().id) << "an unlocked item is worn";
}

}  // namespace
}  // namespace quorvix::testing
