#pragma once
// The seven-day reward calendar: the day cells, the tap-anywhere claim while a day is due, the
// countdown to the next day otherwise, and the pop-up with the prize. Gold goes to the balance; an
// item of the day's rarity is unlocked and worn. Stays enabled for the whole lobby visit, so the
// lobby button follows every tick; opening and closing only shows and hides the window.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "profile/InventoryTypes.h"

namespace qv {
class Button;
class CanvasGroup;
class DailyRewardTimer;
class GameObject;
class Image;
class Text;
}  // namespace qv

namespace quorvix {

class DailyRewardLobby;
class DailyRewardUI;
class InventoryScrollerController;

class DailyRewardsPanel : public qv::Component {
 public:
  static constexpr int kLastDay = 7;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kPulseSeconds = 0.6f;
  static constexpr float kPulseScale = 1.08f;
  static constexpr float kCollectSoundDelaySeconds = 0.3f;

  void ActiveCanvas(bool isActive);
  void OnClaimPrize(int day);
  void UpdateUI();
  void CheckTimeDifference();
  const qv::DailyRewardTimer* Timer() const { return timer.Get(); }

  qv::Ref<DailyRewardLobby> dailyRewardLobby;
  qv::Ref<InventoryScrollerController> inventoryScrollerController;
  qv::Ref<qv::GameObject> goContainer;
  std::vector<qv::Ref<DailyRewardUI>> listDailyRewardUI;
  qv::Ref<qv::Button> buttonClaim;
  qv::Ref<qv::Button> btnClose;
  qv::Ref<qv::Text> textTimeDue;
  qv::Ref<qv::CanvasGroup> txtDueCanvasGroup;
  qv::Ref<qv::GameObject> panelReward;
  qv::Ref<qv::Button> btnCloseReward;
  qv::Ref<qv::Text> textReward;
  qv::Ref<qv::Image> imageRewardBg;
  std::vector<qv::Color> listBgItem;  // by rarity number
  qv::Ref<qv::GameObject> goOutlineEpic;
  qv::Ref<qv::Image> imageReward;
  qv::Ref<qv::DailyRewardTimer> timer;
  bool ReadyToClaim = false;
  bool isUpdateTimeDue = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Claim();
  void RewardItemByRarelity(InventoryItemRarelity rarelity);
  void SetPulse(bool pulsing);
  qv::Routine CollectSoundLater();

  qv::Tween pulse;
};

}  // namespace quorvix
