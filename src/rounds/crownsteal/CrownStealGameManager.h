#pragma once
// The Crown Steal round controller: the intro of the base, then a 60-second clock down and the
// player's live rank (holders first, each group by hold time). When the clock runs out the
// holders qualify, longest hold first, and the player goes on only if he wears a crown then.
#include "core/CrownStealRankManager.h"
#include "core/GameManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace quorvix {

class CrownStealManager;
class CrownStealPlayer;

class CrownStealGameManager : public GameManager {
 public:
  static constexpr float kRoundSeconds = 60;

  qv::Ref<CrownStealManager> crownStealManager;
  qv::Ref<CrownStealRankManager> crownStealRankManager;
  qv::Ref<qv::Text> txtRank;           // the player's live rank
  qv::Ref<qv::Text> txtTimeHoldCrown;  // the player's hold time
  qv::Ref<CrownStealPlayer> player;
  int totalCrown = 20;

  // 1 + the bots with the same crown state and a longer hold time, after all holders when `isHoldCrown` is false.
  int GetCharacterRank(bool isHoldCrown, float timeHoldCrown) const;
  void SetPlayerRank(int rank);
  // Once, when the clock reaches 0: ranks every bot, then reports the holders or the player's loss.
  void CheckGameResult();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quorvix
