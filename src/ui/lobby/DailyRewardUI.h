#pragma once
// One day of the daily-reward calendar: its number, reward picture and amount, and its state
// (claimable now: outlined with a badge; later: plain; claimed: faded with a check mark).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/dailyreward/DailyRewardTimer.h"

namespace qv {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace qv

namespace quorvix {

enum class DailyRewardState : int32_t { UnclaimedAvailable = 0, UnclaimedUnavailable = 1, Claimed = 2 };

class DailyRewardUI : public qv::Component {
 public:
  static constexpr float kClaimedAlpha = 0.5f;

  void SetReward(int32_t rewardDay, const qv::DailyReward& dayReward);
  void SetState(DailyRewardState newState);

  qv::Ref<qv::Text> textDay;
  qv::Ref<qv::Text> textReward;
  qv::Ref<qv::Image> imgReward;
  qv::Ref<qv::GameObject> goBgOutline;
  qv::Ref<qv::GameObject> goCheck;
  qv::Ref<qv::CanvasGroup> canvasGroup;
  qv::Ref<qv::GameObject> badge;
  int32_t day = 0;  // from 1
  qv::DailyReward reward;
  DailyRewardState state = DailyRewardState::UnclaimedUnavailable;
};

}  // namespace quorvix
