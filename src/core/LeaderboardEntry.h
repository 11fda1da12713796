#pragma once
// The lobby's leaderboard entry check, run when the lobby starts: a new season opens when the remote
// month has moved past the stored one (trophies start again on the new month's board), then the
// player's record is registered, or written again once the board has synchronised with the cloud.
// It sits on the lobby scene beside the menu; it reads the roster, which the menu's layer cannot.
#include "platform/engine/Component.h"

namespace quorvix {

class LeaderboardEntry : public qv::Component {
 public:
  void CheckLeaderboardEntry();

 protected:
  void Start() override { CheckLeaderboardEntry(); }
};

}  // namespace quorvix
