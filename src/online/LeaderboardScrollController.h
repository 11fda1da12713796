#pragma once
// The leaderboard panel's list: the rows of the selected ranking as the data source of a recycling
// list view, the player's own row pinned below it, the loading indicator until the first list
// arrives and the offline notice.
#include <vector>

#include "online/LeaderboardScrollData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ListViewDataSource.h"
#include "profile/Event.h"

namespace qv {
class GameObject;
class ListView;
}  // namespace qv

namespace quorvix {

class LeaderboardCellView;
class LeaderboardPanel;
struct ListUserScoreArgs;
struct UserScoreArgs;

class LeaderboardScrollController : public qv::Component, public qv::ListViewDataSource {
 public:
  static constexpr float kCellViewSize = 78;
  static constexpr int kPlaceholderRows = 100;

  // The opening of the panel: notices, placeholder rows, the service's announcements.
  void InititalAndSubscribeEvent();
  void UnsubscribeEventLeaderboard();
  // Each shows its ranking's list only while that ranking is selected.
  void SetRankByTrophy();
  void SetRankByLevel();
  void RefreshData();

  int GetNumberOfCells() const { return static_cast<int>(listData.size()); }
  float GetCellViewSize() const { return kCellViewSize; }

  int CellCount() override { return GetNumberOfCells(); }
  float CellSize(int) override { return GetCellViewSize(); }
  qv::GameObject& CellTemplate(int dataIndex) override;
  void BindCell(qv::GameObject& cell, int dataIndex) override;

  qv::Ref<LeaderboardPanel> leaderboardPanel;
  qv::Ref<LeaderboardCellView> localUserCell;
  qv::Ref<qv::GameObject> goLoading;
  qv::Ref<qv::GameObject> goNoInternet;
  qv::Ref<qv::ListView> myScroller;
  qv::Ref<qv::GameObject> cellViewTemplate;
  std::vector<LeaderboardScrollData> listData;

 protected:
  void Update() override;

 private:
  void ShowList(const std::vector<UserScore>& list, bool isOrderByLevel);
  void SetLocalUserRow(bool isOrderByLevel);
  bool ShowingLevels() const;

  Event<const UserScoreArgs&>::ListenerId ownRecordListener = 0;
  Event<const ListUserScoreArgs&>::ListenerId levelListListener = 0;
  Event<const ListUserScoreArgs&>::ListenerId trophyListListener = 0;
};

}  // namespace quorvix
