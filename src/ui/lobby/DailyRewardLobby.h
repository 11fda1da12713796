#pragma once
// The lobby's daily-reward button: a red dot while a reward waits, else the time until the next
// one. Gone for good once the calendar is complete.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

namespace quorvix {

class DailyRewardsPanel;

class DailyRewardLobby : public qv::Component {
 public:
  void UpdateUI();
  void CompleteDailyReward();

  qv::Ref<DailyRewardsPanel> dailyRewardsPanel;
  qv::Ref<qv::GameObject> goContainer;
  qv::Ref<qv::Button> btnDailyReward;
  qv::Ref<qv::GameObject> goBadge;
  qv::Ref<qv::Text> txtTimeElapseReward;

 protected:
  void Awake() override;
};

}  // namespace quorvix
