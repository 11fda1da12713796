/*
 * Plays the seven-day reward calendar of the lobby scene through its buttons and a clock the tests
 * move by hand. Open loads the scene and shows the panel, Claim takes the prize of the day that is
 * ready, and Wait shifts the clock and runs a frame so that the panel and the lobby button can
 * take in the new time. The tests compare the day cells, the button's badge and countdown, and the
 * stored preferences. Open has to come first, because Claim and Day go through the pointer it
 * sets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "LobbyScene.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/lobby/DailyRewardLobby.h"
#include "ui/lobby/DailyRewardUI.h"
#include "ui/lobby/DailyRewardsPanel.h"
#include "ui/lobby/InventoryScrollerController.h"

namespace quorvix::testing {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class DailyRewards : public LobbyScene {
 protected:
  void Open() {
    LoadLobby();
    panel = &Find<DailyRewardsPanel>();
    button = &Find<DailyRewardLobby>();
    button->btnDailyReward->onClick.Invoke();
    Step();
    EXPECT_TRUE(panel->goContainer->activeSelf());
  }

  // Taps anywhere on the calendar, then the prize's OK.
  void Claim() {
    // A failed ASSERT leaves only Claim, so a test that claims with nothing ready is marked failed
    // but goes on with its own next line.
    ASSERT_TRUE(panel->buttonClaim->gameObject().activeInHierarchy()) << "nothing to claim";
    panel->buttonClaim->onClick.Invoke();
    // The prize is closed in a later frame than the one that claimed it, as it would be with two
    // real taps.
    Step();
    panel->btnCloseReward->onClick.Invoke();
    Step();
  }

  // Hours convert to seconds without loss, and a negative span sets the clock back. However long
  // the span, the world itself runs only one frame.
  void Wait(seconds span) {
    now += span;
    Step();
  }

  // Days count from 1 and the list from 0, so Day(7) is element 6. Day 0 would wrap around to the
  // largest index.
  DailyRewardUI& Day(int day) { return *panel->listDailyRewardUI[static_cast<size_t>(day) - 1]; }

  DailyRewardsPanel* panel = nullptr;
  DailyRewardLobby* button = nullptr;
};

TEST_F(DailyRewards, OnFirstLaunchDayOneWaitsOutlinedWithABadge) {
  Open();
  EXPECT_TRUE(panel->ReadyToClaim);
  EXPECT_EQ(Day(1).state, DailyRewardState::UnclaimedAvailable);
  EXPECT_TRUE(Day(1).goBgOutline->activeSelf() && Day(1).badge->activeSelf());
  for (int day = 2; day <= 7; ++day) EXPECT_EQ(Day(day).state, DailyRewardState::UnclaimedUnavailable) << day;
  EXPECT_EQ(panel->textTimeDue->text, "<b>Tap anywhere to claim</b>");
  EXPECT_TRUE(button->goBadge->activeSelf());
  EXPECT_EQ(Day(1).textDay->text, "Day 1");
  EXPECT_EQ(Day(1).textReward->text, "x100");
}

TEST_F(DailyRewards, AGoldDayAddsExactlyItsGoldAndShowsItsPictureWithoutARarity) {
  Open();
  // Starting at 7 tells adding from overwriting: 7 + 100 gives 107, while a plain assignment would
  // leave 100.
  coins->SetCoin(7);
  Claim();
  EXPECT_EQ(coins->TotalCoin(), 107);
  EXPECT_EQ(panel->imageReward->sprite, "UiCoin");
  EXPECT_FALSE(panel->imageRewardBg->gameObject().activeSelf());
  EXPECT_EQ(panel->textReward->text, "You got 100 GOLD!");
  EXPECT_EQ(Day(1).state, DailyRewardState::Claimed);
  EXPECT_FLOAT_EQ(Day(1).canvasGroup->alpha, 0.5f);
  EXPECT_FALSE(qv::PrefsStore::Current().GetString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID).empty())
      << "the reminder of the next day is scheduled";
  EXPECT_FALSE(panel->buttonClaim->gameObject().activeSelf());
}

TEST_F(DailyRewards, TheNextDayComesTwentyFourHoursAfterTheClaim) {
  Open();
  Claim();
  Wait(hours(24) - seconds(30));
  EXPECT_FALSE(panel->ReadyToClaim);
  // The clock stands 30 seconds short of a day after the claim. The button and the panel write
  // that same remainder in two formats.
  EXPECT_EQ(button->txtTimeElapseReward->text, "00:00:30");
  EXPECT_FALSE(button->goBadge->activeSelf());
  EXPECT_NE(panel->textTimeDue->text.find("00h 00m 30s"), std::string::npos) << panel->textTimeDue->text;
  // This makes exactly 24 hours, so the test also fixes the boundary: the prize is ready at zero
  // remaining, not a second later.
  Wait(seconds(30));
  EXPECT_TRUE(panel->ReadyToClaim);
  EXPECT_EQ(Day(2).state, DailyRewardState::UnclaimedAvailable);
  EXPECT_TRUE(button->goBadge->activeSelf());
}

TEST_F(DailyRewards, AnItemDayUnlocksAndWearsAnItemOfItsRarity) {
  Open();
  Claim();
  Wait(hours(24));
  Claim();
  // The test does not know which item the draw gives, so it searches six lists for an unlocked
  // flag. Were several set, the last one in this order would be compared.
  const InventoryDataItem* won = nullptr;
  for (const auto* list : {&Find<InventoryScrollerController>().listItemFace, &Find<InventoryScrollerController>().listItemDinoSkin,
                           &Find<InventoryScrollerController>().listItemDragonSkin, &Find<InventoryScrollerController>().listItemBirdSkin,
                           &Find<InventoryScrollerController>().listItemHorn, &Find<InventoryScrollerController>().listItemHornSkin}) {
    for (const InventoryDataItem& item : *list) {
      if (PlayerPrefX::GetBool(UnlockedFlagPrefix(item.type) + item.id)) won = &item;
    }
  }
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->rarelity, InventoryItemRarelity::Rare);
  EXPECT_EQ(panel->imageReward->sprite, won->image);
  EXPECT_TRUE(panel->imageRewardBg->gameObject().activeSelf());
  EXPECT_FALSE(panel->goOutlineEpic->activeSelf());
  EXPECT_EQ(panel->textReward->text, "You got 1 RARE ITEM!");
}

TEST_F(DailyRewards, WithEveryLegendaryOwnedTheFirstOfThePoolIsGivenAgainAndWorn) {
  Open();
  auto& list = Find<InventoryScrollerController>();
  std::vector<InventoryDataItem> owned, notOwned;
  list.GetListAllItemByRarelity({InventoryTab::Face, InventoryTab::Skin, InventoryTab::HornSkin, InventoryTab::Horn},
                                {CharacterModelType::Dino, CharacterModelType::Dragon, CharacterModelType::Bird}, owned, notOwned,
                                InventoryItemRarelity::Legendary);
  // Flagging the whole pool beforehand leaves day seven nothing new to give. notOwned was filled
  // before the flags were set, so its front is still the first item of the pool.
  for (const InventoryDataItem& item : notOwned) PlayerPrefX::SetBool(UnlockedFlagPrefix(item.type) + item.id, true);
  const InventoryDataItem first = notOwned.front();
  // The check after the last claim reads playerDragonSkinId, which says something about this item
  // only if it is a dragon skin.
  ASSERT_EQ(first.type, InventoryItemType::DragonSkin);
  // Six rounds of claim and wait leave day seven ready but not yet claimed.
  for (int day = 1; day <= 6; ++day) {
    Claim();
    Wait(hours(24));
  }
  Claim();
  EXPECT_EQ(SkinManager::Instance()->playerDragonSkinId, first.id);
  EXPECT_EQ(panel->imageReward->sprite, first.image);
  EXPECT_TRUE(panel->goOutlineEpic->activeSelf());
}

TEST_F(DailyRewards, DaySevenCompletesTheCalendarForGood) {
  Open();
  for (int day = 1; day <= 7; ++day) {
    Claim();
    // The wait also follows the seventh claim, so the checks below see the calendar a full day
    // after it was completed.
    Wait(hours(24));
  }
  EXPECT_TRUE(KeyGame::ReadBool(KeyGame::COMPLETE_DAILY_REWARD));
  EXPECT_FALSE(button->goContainer->activeSelf());
  EXPECT_EQ(panel->textTimeDue->text, "You have claimed every daily reward!");
  EXPECT_FALSE(panel->ReadyToClaim) << "a day later the finished calendar offers nothing";
  EXPECT_FALSE(panel->buttonClaim->gameObject().activeSelf());
  EXPECT_TRUE(qv::PrefsStore::Current().GetString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID).empty());

  // The scene is built a second time, so the button is looked up again instead of read through the
  // pointer Open stored.
  LoadLobby();
  EXPECT_FALSE(Find<DailyRewardLobby>().goContainer->activeSelf()) << "nor in a later visit";
}

TEST_F(DailyRewards, AClockSetBackOffersNothingAndKeepsCounting) {
  Open();
  Claim();
  // The claim left 24 hours to go, and setting the clock back by 48 makes that 72. The hours run
  // past 24 instead of turning into days.
  Wait(-hours(48));
  EXPECT_FALSE(panel->ReadyToClaim);
  EXPECT_EQ(button->txtTimeElapseReward->text, "72:00:00");
  // The first 48 hours return to the moment of the claim, and the next 24 finish the original
  // wait.
  Wait(hours(48) + hours(24));
  EXPECT_TRUE(panel->ReadyToClaim);
}

}  // namespace
}  // namespace quorvix::testing
