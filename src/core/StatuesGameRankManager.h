#pragma once
// The Statues round's qualification service: the race rules of the base, plus the characters the
// watcher shoots, who are placed from the bottom like eliminations in an arena.
#include <cstdint>

#include "core/RankManager.h"

namespace quorvix {

class StatuesGameRankManager : public RankManager {
 public:
  // A bot was shot; ignored once the round is over.
  void KillCharacter(int32_t index);
  // The player was shot and already holds his place: show it and stop the live position.
  void OnPlayerDeadUI();

 protected:
  void QualifySurvivingPlayer(int32_t target) override;
};

}  // namespace quorvix
