/*
 * Feeds the recycling list view with the selected ranking and fills the player's own row. The
 * events only signal a change; the rows are copied from the service's public lists into listData,
 * which the list view reads through CellCount and BindCell. The panel is asked each time which
 * ranking is selected, so an announcement for the other one changes no rows. While the loading
 * indicator is on, Update keeps asking the service to refresh.
 */
#include "online/LeaderboardScrollController.h"

#include "online/LeaderboardCellView.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ListView.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(LeaderboardScrollController,
             fields.Add("leaderboardPanel", &LeaderboardScrollController::leaderboardPanel)
                 .Add("localUserCell", &LeaderboardScrollController::localUserCell)
                 .Add("goLoading", &LeaderboardScrollController::goLoading)
                 .Add("goNoInternet", &LeaderboardScrollController::goNoInternet)
                 .Add("myScroller", &LeaderboardScrollController::myScroller)
                 .Add("cellViewTemplate", &LeaderboardScrollController::cellViewTemplate));

// Without a panel the trophy ranking counts as selected.
bool LeaderboardScrollController::ShowingLevels() const { return leaderboardPanel && leaderboardPanel->isOrderByLevel; }

void LeaderboardScrollController::InititalAndSubscribeEvent() {
  if (goNoInternet) goNoInternet->SetActive(!ToolUtils::IsInternetAvailable());
  if (goLoading) goLoading->SetActive(LeaderboardController::isFirstTimeFetchLeaderboard);
  listData.clear();
  for (int i = 0; i < kPlaceholderRows; ++i) {
    UserScore placeholder;
    placeholder.UserID = std::to_string(i);
    placeholder.Username = "-";
    placeholder.Level = 1;
    listData.push_back({false, i + 1, placeholder});
  }
  LeaderboardController* leaderboard = LeaderboardController::Instance();
  if (!leaderboard) return;
  // Dropping earlier listeners first keeps a second opening from registering each of them twice.
  UnsubscribeEventLeaderboard();
  ownRecordListener = leaderboard->eventLocalUserScoreUpdated.Subscribe([this](const UserScoreArgs&) {
    SetLocalUserRow(ShowingLevels());
  });
  levelListListener = leaderboard->eventListTopUserByLevelUpdated.Subscribe([this](const ListUserScoreArgs&) {
    if (goLoading) goLoading->SetActive(false);
    SetRankByLevel();
  });
  trophyListListener = leaderboard->eventListTopUserByTrophyUpdated.Subscribe([this](const ListUserScoreArgs&) {
    if (goLoading) goLoading->SetActive(false);
    SetRankByTrophy();
  });
}

// The panel calls this from both Close and OnDisable. The ids return to 0 even when the service is
// already gone.
void LeaderboardScrollController::UnsubscribeEventLeaderboard() {
  if (LeaderboardController* leaderboard = LeaderboardController::Instance()) {
    leaderboard->eventLocalUserScoreUpdated.Unsubscribe(ownRecordListener);
    leaderboard->eventListTopUserByLevelUpdated.Unsubscribe(levelListListener);
    leaderboard->eventListTopUserByTrophyUpdated.Unsubscribe(trophyListListener);
  }
  ownRecordListener = levelListListener = trophyListListener = 0;
}

// A list that arrives while the other tab is selected is not lost: the service holds it, and the
// panel calls this again when the trophy tab is chosen.
void LeaderboardScrollController::SetRankByTrophy() {
  if (ShowingLevels()) return;
  const LeaderboardController* leaderboard = LeaderboardController::Instance();
  ShowList(leaderboard ? leaderboard->listTopUserScoreByTrophy : std::vector<UserScore>{}, false);
}

void LeaderboardScrollController::SetRankByLevel() {
  if (!ShowingLevels()) return;
  const LeaderboardController* leaderboard = LeaderboardController::Instance();
  ShowList(leaderboard ? leaderboard->listTopUserScoreByLevel : std::vector<UserScore>{}, true);
}

// Index 0 becomes rank 1. listData is filled before SetDataSource, because the view takes its cell
// count and rows from it, and the position then returns to the top.
void LeaderboardScrollController::ShowList(const std::vector<UserScore>& list, bool isOrderByLevel) {
  listData.clear();
  for (size_t i = 0; i < list.size(); ++i) listData.push_back({isOrderByLevel, static_cast<int32_t>(i) + 1, list[i]});
  if (myScroller) {
    myScroller->SetDataSource(*this);
    myScroller->SetScrollPosition(0);
  }
  SetLocalUserRow(isOrderByLevel);
}

void LeaderboardScrollController::SetLocalUserRow(bool isOrderByLevel) {
  LeaderboardController* leaderboard = LeaderboardController::Instance();
  if (!localUserCell || !leaderboard) return;
  // Until the cloud record is known the local profile fills the row, and the rank is then -1.
  const UserScore own = leaderboard->localUserScore ? *leaderboard->localUserScore : leaderboard->LocalProfileScore();
  localUserCell->SetData({isOrderByLevel, leaderboard->GetLocalUserRank(isOrderByLevel), own});
}

void LeaderboardScrollController::RefreshData() {
  if (myScroller) myScroller->RefreshActiveCells();
}

qv::GameObject& LeaderboardScrollController::CellTemplate(int) { return *cellViewTemplate; }

// dataIndex must lie between 0 and CellCount() - 1.
void LeaderboardScrollController::BindCell(qv::GameObject& cell, int dataIndex) {
  if (auto* view = cell.GetComponent<LeaderboardCellView>()) view->SetData(listData[static_cast<size_t>(dataIndex)]);
}

// Works only while the loading indicator is on; the first list to arrive, of either ranking, turns
// it off. RefreshUserScore can be called every frame because it does nothing before sign-in and
// then limits its requests by the period.
void LeaderboardScrollController::Update() {
  if (!goLoading || !goLoading->activeSelf()) return;
  if (goNoInternet) goNoInternet->SetActive(!ToolUtils::IsInternetAvailable());
  // Opened before the service was ready: the first fetch goes out as soon as it is.
  if (LeaderboardController* leaderboard = LeaderboardController::Instance()) leaderboard->RefreshUserScore();
}

}  // namespace quorvix
