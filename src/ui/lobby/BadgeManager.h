#pragma once
// The lobby's red dots: the inventory's stays hidden; the leaderboard's shows until the new
// season's board has been opened.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
}  // namespace qv

namespace quorvix {

class BadgeManager : public qv::Component {
 public:
  // Stores whether the season's board has been opened and shows the badge while it has not.
  void SetLeaderboardBadgeOpened(bool isOpened);

  qv::Ref<qv::GameObject> badgeInventory;
  qv::Ref<qv::GameObject> badgeLeaderboard;

 protected:
  void Start() override;
};

}  // namespace quorvix
