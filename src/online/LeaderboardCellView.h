#pragma once
// A row of the leaderboard panel: place (a medal for the first three), name, and trophies or the
// level with its progress towards the next one.
#include <string>
#include <vector>

#include "online/LeaderboardScrollData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

namespace quorvix {

class LeaderboardCellView : public qv::Component {
 public:
  void SetData(const LeaderboardScrollData& rowData);
  void RefreshCellView();

  // "3 - 45%" for level 3.456: the whole level, then the percentage towards the next one.
  static std::string LevelText(double level);

  qv::Ref<qv::Text> txtRank;
  std::vector<qv::Ref<qv::GameObject>> listImageTop;  // medals for places 1, 2 and 3
  qv::Ref<qv::Text> txtName;
  qv::Ref<qv::GameObject> goImageTrophy;
  qv::Ref<qv::GameObject> goImageLevel;
  qv::Ref<qv::Text> txtAmount;
  LeaderboardScrollData data;
};

}  // namespace quorvix
