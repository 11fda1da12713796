#pragma once
// The result screen of the scene "GameFinish": books gold, experience and trophies for the final
// rank as soon as it starts (leaving early loses nothing), shows the podium and the counting
// rewards, offers a doubled reward and the spinner for rewarded videos, pays level-up rewards and
// may ask for a store rating. It leads to the lobby or straight into a new match.
#include <cstdint>
#include <vector>

#include "core/SpinnerType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class SpinnerDialog;

class EndSceneScript : public qv::Component {
 public:
  static constexpr const char* sColorNamePlayer = "29A6FF";
  static constexpr const char* sColorNameEnemy = "FF4D83";
  static constexpr int32_t kRatingPromptGame = 4;  // the count before the fifth result screen
  static constexpr float kRatingPromptDelay = 5.3f;

  // The two ways out, callable without their buttons (the headless runner's lobby and next-game paths).
  void OnClickMenu();
  void OnClickLoadNextGame();
  void OnClickTwiceReward();
  void OnClickWatchAgain();
  void OnClickClaimReward();
  void OnClickDismissReward();
  void CloseLevelUpPanel();
  // Called by the spinner with the drawn prize.
  void OnSpinComplete(SpinnerType spinReward);
  // The factor of a spinner prize: 3, 4 or 5.
  static int32_t RewardFactor(SpinnerType type);

  // Podium, places 1 to 3.
  std::vector<qv::Ref<qv::Transform>> listGoCharacterTop;
  std::vector<qv::Ref<qv::Text>> listTxtNameTop;
  qv::Ref<qv::RectTransform> rectTop3Winner;
  qv::Ref<qv::RectTransform> rectRadiantGradient;
  qv::Ref<qv::GameObject> goLoser;  // carries the player's model when off the podium
  qv::Ref<qv::Text> txtRankLose;
  qv::Ref<qv::Text> txtNameLose;

  qv::Ref<qv::RectTransform> rectUIPart;
  qv::Ref<qv::Text> txtGoldAmount;
  qv::Ref<qv::Text> txtExpAmount;
  qv::Ref<qv::Transform> GoldTextHolder;
  qv::Ref<qv::Transform> ExpTextHolder;
  qv::Ref<qv::Text> txtTrophyResult;
  qv::Ref<qv::Text> txtRankResult;

  qv::Ref<qv::Button> btnTwiceReward;
  qv::Ref<qv::Button> btnMenu;
  qv::Ref<qv::Button> btnLoadNextGame;
  qv::Ref<qv::Button> btnWatchAgain;  // shown only when the app has this match's replay

  qv::Ref<SpinnerDialog> spinnerDialog;
  qv::Ref<qv::RectTransform> rectSpinner;
  qv::Ref<qv::GameObject> goUIClaimer;
  qv::Ref<qv::GameObject> goGoldClaimer;
  qv::Ref<qv::GameObject> goExpClaimer;
  qv::Ref<qv::Text> txtFatorReward;
  qv::Ref<qv::Button> btnClaimReward;
  qv::Ref<qv::Button> btnDismissReward;
  qv::Ref<qv::GameObject> goUINextGame;

  qv::Ref<qv::GameObject> LevelUpPan;
  qv::Ref<qv::Transform> StarRotate;
  qv::Ref<qv::Text> txtLevelUp;
  qv::Ref<qv::Text> txtLevelUpGoldReward;
  qv::Ref<qv::Text> txtLevelUpExpReward;
  qv::Ref<qv::Button> OkBtn;
  qv::Ref<qv::Button> LoadMenuBtn;

  bool isWin = false;
  bool isLevelUp = false;
  int32_t rank = 0;
  int32_t goldEarn = 0;
  int32_t expEarn = 0;
  int32_t trophy = 0;
  float interval = 0.5f;
  int32_t goldCount = 0;
  int32_t expCount = 0;
  SpinnerType spinReward = SpinnerType::GOLD_X3;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BookRewards();
  void SetUpPodium();
  void RatingCheck();
  qv::Routine RewardAnimation();
  qv::Routine Recount(bool gold, bool exp);
  qv::Routine CountTo(int32_t& counter, int32_t end, qv::Ref<qv::Text> label, qv::Ref<qv::Transform> holder);
  qv::Routine ShowDismissLater();
  qv::Routine OpenRatingLater();
  void OpenLevelUpPanel();
  void OnTwiceRewardCompleted();
  void OnClaimRewardCompleted();
  void ShowNextGameGroup();
  void PopMenuButtons(bool withTwiceReward);
  void DisableTwiceReward();
  bool IncreaseExp(int32_t exp);

  bool isWatchingVideo = false;    // a rewarded video of this screen is under way
  bool isTwiceRewardUsed = false;  // doubled, or closed by a spinner claim
  bool isSpinnerClaimed = false;
};

}  // namespace quorvix
