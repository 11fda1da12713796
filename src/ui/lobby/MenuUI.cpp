/*
 * Runs the lobby screen: it wires the buttons, checks on start for a new ranking season, counts
 * the gold up as the balance changes, and plays the exit into a match. Pressing start sets a flag
 * that blocks a second press, slides the elements off screen and hands over to a routine that
 * sinks the character and loads the first phase. The gold counter follows the coin manager only
 * while the component is enabled. Most references and managers are tested before use, so a lobby
 * lacking some of them still works in part.
 */
#include "ui/lobby/MenuUI.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ads/AdsManager.h"
#include "analytics/GameEventTracker.h"
#include "analytics/GeneralGameEventTracker.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/CoinManager.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/AudioManager.h"
#include "ui/Popup.h"
#include "ui/RotateShowCse.h"
#include "ui/lobby/BadgeManager.h"
#include "ui/lobby/StatVisual.h"

namespace quorvix {

QV_COMPONENT(MenuUI, fields.Add("Parent", &MenuUI::Parent)
                         .Add("playerRotateScript", &MenuUI::playerRotateScript)
                         .Add("goShadow", &MenuUI::goShadow)
                         .Add("StartBtn", &MenuUI::StartBtn)
                         .Add("btnInventory", &MenuUI::btnInventory)
                         .Add("inventoryPanel", &MenuUI::inventoryPanel)
                         .Add("CanvasR", &MenuUI::CanvasR)
                         .Add("goBtnChangeName", &MenuUI::goBtnChangeName)
                         .Add("statVisual", &MenuUI::statVisual)
                         .Add("txtGoldAmount", &MenuUI::txtGoldAmount)
                         .Add("btnPlusCoin", &MenuUI::btnPlusCoin)
                         .Add("AdPanel", &MenuUI::AdPanel)
                         .Add("popupAdReward", &MenuUI::popupAdReward)
                         .Add("btnWatchAdGetCoin", &MenuUI::btnWatchAdGetCoin)
                         .Add("btnCloseAdPanel", &MenuUI::btnCloseAdPanel)
                         .Add("btnStatus", &MenuUI::btnStatus)
                         .Add("badgeManager", &MenuUI::badgeManager)
                         .Add("btnLeaderboard", &MenuUI::btnLeaderboard)
                         .Add("leaderboardPanel", &MenuUI::leaderboardPanel)
                         .Add("goNewSeasonPanel", &MenuUI::goNewSeasonPanel)
                         .Add("txtNewSeasonLocalize", &MenuUI::txtNewSeasonLocalize)
                         .Add("btnCloseNewSeason", &MenuUI::btnCloseNewSeason));

namespace {

// Waits, lowers the character, waits again and then loads. Without a character only the sinking is
// skipped; the match still starts.
qv::Routine StartMatch(qv::Ref<RotateShowCse> character) {
  co_await qv::WaitSeconds{MenuUI::kSinkDelaySeconds};
  if (character) {
    qv::Transform& body = character->transform();
    // Starts from the present position so that only the height changes.
    qv::Vec3 sunk = body.position();
    sunk.y = MenuUI::kSinkHeight;
    co_await qv::TweenService::Get().Move(body, sunk, MenuUI::kSinkSeconds).SetEase(qv::Ease::Linear)
        .WaitForCompletion();
  }
  co_await qv::WaitSeconds{MenuUI::kLoadDelaySeconds};
  // The roster is reset before the phase is loaded, so the new scene doesn't begin with the state
  // of the last match.
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->RestartGame();
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->Load1stPhase();
}

}  // namespace

// The month is the last two digits of the season number: 202403 gives "03", month 3 and
// "SeasonRanking/MARCH". Anything that doesn't yield 1 to 12 falls back to January, such as
// 202413, or 7, which has a single digit.
std::string MenuUI::SeasonMonthKey(int64_t season) {
  static const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  const std::string digits = std::to_string(season);
  const std::string lastTwo = digits.size() >= 2 ? digits.substr(digits.size() - 2) : digits;
  int month = 1;
  if (lastTwo.size() == 2 && std::all_of(lastTwo.begin(), lastTwo.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    month = std::stoi(lastTwo);
  }
  if (month < 1 || month > 12) month = 1;
  return std::string("SeasonRanking/") + months[month - 1];
}

void MenuUI::Awake() {
  if (StartBtn) StartBtn->onClick.AddListener([this] { Starting(); });
  if (btnInventory) btnInventory->onClick.AddListener([this] { OpenInventory(); });
  if (btnPlusCoin) {
    btnPlusCoin->onClick.AddListener([this] {
      if (AdPanel) AdPanel->SetActive(true);
    });
  }
  if (btnWatchAdGetCoin) btnWatchAdGetCoin->onClick.AddListener([this] { RewardAd(); });
  if (btnCloseAdPanel) btnCloseAdPanel->onClick.AddListener([this] { CloseAdPanel(); });
  if (btnStatus) btnStatus->onClick.AddListener([this] { OpenLeaderboard(); });
  if (btnLeaderboard) btnLeaderboard->onClick.AddListener([this] { OpenLeaderboard(); });
  if (btnCloseNewSeason) {
    btnCloseNewSeason->onClick.AddListener([this] {
      if (goNewSeasonPanel) goNewSeasonPanel->SetActive(false);
    });
  }
}

void MenuUI::Start() {
  starting = false;
  CheckLeaderboardEntry();
  GameEventTracker::LogScreenViewLobby();
}

// Does two things in order: starts a new season if the roster's month is later than the stored
// one, then sends the player's score. Both need the roster and the leaderboard, so without either
// the method does nothing.
void MenuUI::CheckLeaderboardEntry() {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  LeaderboardController* leaderboard = LeaderboardController::Instance();
  if (!roster || !leaderboard) return;
  const int64_t storedMonth =
      PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK, LeaderboardController::DefaultMonthRank);
  // Storing the new month below makes this false on the next visit, so the trophies are reset and
  // the panel shown once per season. With no month stored, DefaultMonthRank is compared instead.
  if (storedMonth < roster->rankingMonth) {
    // Marks the ranking as not yet opened, through the badge manager if there is one and otherwise
    // straight in the preferences.
    if (badgeManager) {
      badgeManager->SetLeaderboardBadgeOpened(false);
    } else {
      PlayerPrefX::SetBool(KeyGame::OPENED_NEW_SEASON_RANKING, false);
    }
    PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, roster->rankingMonth);
    // The reset is saved, and the database reference moved on, before the score is sent further
    // down; in the other order last season's trophies could be sent to the new ranking.
    roster->PlayerData.SetTrophy(0);
    roster->SavePlayerData();
    leaderboard->UpdateDatabaseReference();
    if (statVisual) statVisual->UpdateUI();
    if (leaderboardPanel) leaderboardPanel->UpdateTitle();
    ShowNewSeason(roster->rankingMonth);
  }
  // The key has three states. Missing means it isn't known yet whether the player has a remote
  // entry, and nothing is sent. True means there is one, and sending waits until its data has been
  // synced, so local data doesn't overwrite it. False means there is none: the score is sent and
  // the flag becomes true.
  if (!qv::PrefsStore::Current().HasKey(LeaderboardController::IsFoundUserInRemoteKey)) return;
  const bool found = PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey);
  if (found && !leaderboard->IsSyncedDataWithRemote) return;
  leaderboard->AddUserScore(leaderboard->LocalProfileScore());
  if (!found) PlayerPrefX::SetBool(LeaderboardController::IsFoundUserInRemoteKey, true);
}

void MenuUI::ShowNewSeason(int64_t season) {
  if (txtNewSeasonLocalize) {
    const qv::LocalizationTable& texts = qv::LocalizationTable::Current();
    // The month's name is itself a translated text, looked up first and then put into the sentence
    // as MONTH.
    std::string month = texts.Get(SeasonMonthKey(season));
    std::transform(month.begin(), month.end(), month.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    txtNewSeasonLocalize->text = texts.Get("SeasonRanking/New Season", {{"MONTH", month}});
  }
  if (goNewSeasonPanel) goNewSeasonPanel->SetActive(true);
}

// Hides an open season panel and shows it again after a short wait. A closed panel is left alone,
// so this can't bring back one the player has dismissed.
void MenuUI::ReAnimatePopupLeaderboard() {
  if (!goNewSeasonPanel || !goNewSeasonPanel->activeSelf()) return;
  goNewSeasonPanel->SetActive(false);
  StartRoutine(ShowNewSeasonAgain());
}

qv::Routine MenuUI::ShowNewSeasonAgain() {
  co_await qv::WaitSeconds{kReAnimateSeconds};
  if (goNewSeasonPanel) goNewSeasonPanel->SetActive(true);
}

void MenuUI::OpenLeaderboard() {
  if (leaderboardPanel) leaderboardPanel->Open();
  if (badgeManager) badgeManager->SetLeaderboardBadgeOpened(true);
}

void MenuUI::OpenInventory() {
  if (!inventoryPanel) return;
  inventoryPanel->SetActive(true);
  GameEventTracker::LogScreenViewInventory();
}

// The wardrobe closes itself; the turntable comes back once it has.
void MenuUI::Update() {
  // Only a change of state is acted on, so ShowTurntable runs once per opening or closing and not
  // on each frame.
  const bool showing = inventoryPanel && inventoryPanel->activeInHierarchy();
  if (showing == inventoryShowing) return;
  inventoryShowing = showing;
  ShowTurntable(!showing);
}

void MenuUI::ShowTurntable(bool shown) {
  if (playerRotateScript) playerRotateScript->gameObject().SetActive(shown);
  // Once a match is starting the shadow has been hidden for good, and closing the wardrobe must
  // not bring it back.
  if (goShadow && !starting) goShadow->SetActive(shown);
}

// The click is logged even when there is no ads manager. Coins are paid in the first callback
// only, and the player data is saved after the coins are added.
void MenuUI::RewardAd() {
  TelvaneEventTracker::GeneralGameEventTracker::LogRewardClick(TelvaneEventTracker::AdsType::Gold,
                                                               TelvaneEventTracker::AdsSource::Lobby);
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewarded(
      [this] {
        if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(kGoldForVideo);
        if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->SavePlayerData();
        CloseAdPanel();
      },
      {}, {}, TelvaneEventTracker::AdsType::Gold, TelvaneEventTracker::AdsSource::Lobby, true);
}

void MenuUI::CloseAdPanel() {
  // The popup closes itself by its own method if there is one; switching the panel off directly is
  // the fallback.
  if (popupAdReward) {
    popupAdReward->Close();
  } else if (AdPanel) {
    AdPanel->SetActive(false);
  }
}

void MenuUI::OnEnable() {
  CoinManager* coins = CoinManager::Instance();
  if (!coins) return;
  // The counter starts at the balance, so only later changes count up.
  totalGold = currentGoldUI = coins->TotalCoin();
  WriteGold();
  coinListener = coins->OnTotalCoinChanged.Subscribe([this](int32_t total) { OnTotalCoinChanged(total); });
}

void MenuUI::OnDisable() {
  // An id of 0 means no subscription was made, as when the coin manager was missing in OnEnable.
  // Unsubscribing matters because the callback holds a bare this.
  if (CoinManager* coins = CoinManager::Instance(); coins && coinListener) coins->OnTotalCoinChanged.Unsubscribe(coinListener);
  coinListener = 0;
}

// Counts from the number on display to the new balance: with 100 shown and a total of 150, the
// text runs from 100 to 150 over kGoldCountSeconds, then the sound plays.
void MenuUI::OnTotalCoinChanged(int32_t total) {
  totalGold = total;
  qv::TweenService::Get()
      .To([this] { return currentGoldUI; },
          [this](int32_t value) {
            currentGoldUI = value;
            WriteGold();
          },
          totalGold, kGoldCountSeconds)
      .SetEase(qv::Ease::Linear)
      .SetTarget(*this)
      .OnComplete([] {
        if (AudioManager::Instance()) AudioManager::Instance()->PlaySoundFX(SoundFX::GoldCount);
      });
}

void MenuUI::WriteGold() {
  if (txtGoldAmount) txtGoldAmount->text = std::to_string(currentGoldUI);
}

void MenuUI::Starting() {
  // A second press would slide the elements again and start a second loading routine. Start clears
  // the flag.
  if (starting) return;
  starting = true;
  if (Parent) {
    for (qv::Transform* child : Parent->children()) {
      if (auto* element = child->gameObject().GetComponent<qv::RectTransform>()) SlideOut(*element);
    }
  }
  if (btnPlusCoin) {
    if (auto* element = btnPlusCoin->gameObject().GetComponent<qv::RectTransform>()) SlideOut(*element);
  }
  if (goShadow) goShadow->SetActive(false);
  GameEventTracker::LogGameClickPlay("", "");
  if (goBtnChangeName) goBtnChangeName->SetActive(false);
  StartRoutine(StartMatch(playerRotateScript));
}

// Out past the nearer side: the centre goes half a canvas-half beyond that edge.
void MenuUI::SlideOut(qv::RectTransform& element) const {
  if (!CanvasR) return;
  const qv::Rect canvas = CanvasR->ScreenRect();
  const qv::Rect rect = element.ScreenRect();
  const float canvasCentre = canvas.center().x;
  const float centre = rect.center().x;
  const float halfWidth = canvas.size.x / 2;
  // An element exactly on the centre line goes left. With a canvas 1000 wide centred at 500, a
  // factor of 1.5 and an element centred at 800, the target is 500 + 1.5 * 500 = 1250.
  const float target = canvasCentre + (centre > canvasCentre ? kSlideEdgeFactor : -kSlideEdgeFactor) * halfWidth;
  // Screen distances are in pixels but anchoredPosition is in the element's own units, so the
  // distance is divided by the scale: at scale 2 the 450 pixels of that example become 225 units.
  // A scale of 0 would divide by zero, so such an element stays put.
  const float pixelsPerUnit = element.ComputePlacement().scale.x;
  if (pixelsPerUnit == 0) return;
  qv::Vec2 end = element.anchoredPosition;
  end.x += (target - centre) / pixelsPerUnit;
  qv::UiTweens::AnchorPos(element, end, kSlideSeconds).SetEase(qv::Ease::Linear);
}

}  // namespace quorvix
