/*
 * Opens and closes the leaderboard window, sets its title and switches between the trophy and
 * level rankings. isOrderByLevel is the shared state: Select sets it, and the scroll controller
 * reads it back to decide which list it may show. Opening subscribes the scroll controller to the
 * service before asking for a refresh; closing or disabling the panel ends the subscription.
 */
#include "online/LeaderboardPanel.h"

#include "analytics/GameEventTracker.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardScrollController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {

QV_COMPONENT(LeaderboardPanel, fields.Add("goPanel", &LeaderboardPanel::goPanel)
                                   .Add("btnOpen", &LeaderboardPanel::btnOpen)
                                   .Add("btnClose", &LeaderboardPanel::btnClose)
                                   .Add("leaderboardScrollController", &LeaderboardPanel::leaderboardScrollController)
                                   .Add("txtTitle", &LeaderboardPanel::txtTitle)
                                   .Add("btnTrophy", &LeaderboardPanel::btnTrophy)
                                   .Add("btnLevel", &LeaderboardPanel::btnLevel)
                                   .Add("spTrophyEn", &LeaderboardPanel::spTrophyEn)
                                   .Add("spTrophyDis", &LeaderboardPanel::spTrophyDis)
                                   .Add("spLevelEn", &LeaderboardPanel::spLevelEn)
                                   .Add("spLevelDis", &LeaderboardPanel::spLevelDis)
                                   .Add("tabColorEn", &LeaderboardPanel::tabColorEn)
                                   .Add("tabColorDis", &LeaderboardPanel::tabColorDis));

namespace {
// These names are part of the localisation keys, so they stay in English whatever language is
// shown.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
}  // namespace

// "202205" ends in "05", which gives the key "SeasonRanking/May Season Ranking". A month outside 1
// to 12, as in "202213", or a text shorter than two characters keeps the January default.
std::string LeaderboardPanel::SeasonTitleKey(const std::string& season) {
  int month = 1;
  if (season.size() >= 2) {
    const std::string digits = season.substr(season.size() - 2);
    if (digits[0] >= '0' && digits[0] <= '1' && digits[1] >= '0' && digits[1] <= '9') {
      const int named = (digits[0] - '0') * 10 + (digits[1] - '0');
      if (named >= 1 && named <= 12) month = named;
    }
  }
  return std::string("SeasonRanking/") + kMonths[month - 1] + " Season Ranking";
}

void LeaderboardPanel::Awake() {
  if (btnOpen) btnOpen->onClick.AddListener([this] { Open(); });
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
  if (btnTrophy) btnTrophy->onClick.AddListener([this] { SelectTrophies(); });
  if (btnLevel) btnLevel->onClick.AddListener([this] { SelectLevels(); });
}

void LeaderboardPanel::Start() {
  if (openWhenLobbyStarts) Open();
}

// Covers a panel that is disabled without Close, whose listeners would otherwise go on updating
// the list.
void LeaderboardPanel::OnDisable() {
  if (leaderboardScrollController) leaderboardScrollController->UnsubscribeEventLeaderboard();
}

void LeaderboardPanel::Open() {
  if (goPanel) goPanel->SetActive(true);
  if (leaderboardScrollController) leaderboardScrollController->InititalAndSubscribeEvent();
  isOrderByLevel = true;  // so that the trophy tab acts
  SelectTrophies();
  // Must come after the subscription above: InititalAndSubscribeEvent takes the state of the
  // loading indicator from isFirstTimeFetchLeaderboard, which the first refresh clears.
  if (LeaderboardController* leaderboard = LeaderboardController::Instance()) leaderboard->RefreshUserScore();
  GameEventTracker::LogLeaderboardShow();
  GameEventTracker::LogScreenViewRanking();
  UpdateTitle();
  PlayerPrefX::SetBool(KeyGame::OPENED_NEW_SEASON_RANKING, true);  // the leaderboard badge goes off
}

void LeaderboardPanel::Close() {
  if (leaderboardScrollController) leaderboardScrollController->UnsubscribeEventLeaderboard();
  if (goPanel) goPanel->SetActive(false);
}

void LeaderboardPanel::UpdateTitle() {
  if (!txtTitle) return;
  const int64_t season = PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK, LeaderboardController::DefaultMonthRank);
  txtTitle->text = qv::LocalizationTable::Current().Get(SeasonTitleKey(std::to_string(season)));
}

// A tap on the tab that is already selected does nothing, so the list keeps its scroll position.
void LeaderboardPanel::SelectTrophies() {
  if (isOrderByLevel) Select(false);
}

void LeaderboardPanel::SelectLevels() {
  if (!isOrderByLevel) Select(true);
}

void LeaderboardPanel::Select(bool byLevel) {
  // Set before the scroll controller is called, since SetRankByLevel and SetRankByTrophy return at
  // once when this flag names the other ranking.
  isOrderByLevel = byLevel;
  SetTabImage(btnTrophy.Get(), byLevel ? spTrophyDis : spTrophyEn, byLevel ? tabColorDis : tabColorEn);
  SetTabImage(btnLevel.Get(), byLevel ? spLevelEn : spLevelDis, byLevel ? tabColorEn : tabColorDis);
  if (leaderboardScrollController) {
    if (byLevel) {
      leaderboardScrollController->SetRankByLevel();
    } else {
      leaderboardScrollController->SetRankByTrophy();
    }
    leaderboardScrollController->RefreshData();
  }
}

// A missing tab is skipped, and one whose target graphic is not an Image keeps its look.
void LeaderboardPanel::SetTabImage(qv::Button* tab, const std::string& sprite, const qv::Color& color) {
  if (!tab) return;
  if (auto* image = dynamic_cast<qv::Image*>(tab->targetGraphic.Get())) {
    image->sprite = sprite;
    image->color = color;
  }
}

}  // namespace quorvix
