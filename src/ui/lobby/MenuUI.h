#pragma once
// The lobby: its counter follows the gold balance; the play button clears the screen, sinks the
// turntable character and starts a match; the other buttons open the wardrobe, the leaderboard and
// the gold-for-a-video offer. When the lobby starts it opens a new leaderboard season if the remote
// month has moved on, and registers the player's record on the board.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "profile/Event.h"

namespace qv {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class LeaderboardPanel;
class Popup;
class BadgeManager;
class RotateShowCse;
class StatVisual;

class MenuUI : public qv::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideEdgeFactor = 1.5f;
  static constexpr float kSinkDelaySeconds = 0.5f;
  static constexpr float kSinkSeconds = 0.5f;
  static constexpr float kSinkHeight = -5;
  static constexpr float kLoadDelaySeconds = 0.8f;
  static constexpr float kGoldCountSeconds = 1;
  static constexpr int32_t kGoldForVideo = 100;
  static constexpr float kReAnimateSeconds = 0.3f;

  // The localisation key of the month a season number (yyyymm) ends in; January for anything else.
  static std::string SeasonMonthKey(int64_t season);

  // Ignored while a match is already starting.
  void Starting();
  void RewardAd();
  void CheckLeaderboardEntry();
  void ReAnimatePopupLeaderboard();
  void OpenInventory();
  void OpenLeaderboard();

  qv::Ref<qv::Transform> Parent;
  qv::Ref<RotateShowCse> playerRotateScript;
  qv::Ref<qv::GameObject> goShadow;
  qv::Ref<qv::Button> StartBtn;
  qv::Ref<qv::Button> btnInventory;
  // The wardrobe's panel: shown by the inventory button; while it shows, the turntable character
  // and its shadow are hidden. Unset until the wardrobe is in the scene.
  qv::Ref<qv::GameObject> inventoryPanel;
  qv::Ref<qv::RectTransform> CanvasR;
  qv::Ref<qv::GameObject> goBtnChangeName;
  qv::Ref<StatVisual> statVisual;
  qv::Ref<qv::Text> txtGoldAmount;
  qv::Ref<qv::Button> btnPlusCoin;
  qv::Ref<qv::GameObject> AdPanel;
  qv::Ref<Popup> popupAdReward;
  qv::Ref<qv::Button> btnWatchAdGetCoin;
  qv::Ref<qv::Button> btnCloseAdPanel;
  qv::Ref<qv::Button> btnStatus;
  qv::Ref<qv::Button> btnLeaderboard;
  qv::Ref<LeaderboardPanel> leaderboardPanel;
  qv::Ref<qv::GameObject> goNewSeasonPanel;
  qv::Ref<qv::Text> txtNewSeasonLocalize;
  qv::Ref<qv::Button> btnCloseNewSeason;
  qv::Ref<BadgeManager> badgeManager;

  bool starting = false;
  int32_t totalGold = 0;
  int32_t currentGoldUI = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnTotalCoinChanged(int32_t total);
  void SlideOut(qv::RectTransform& element) const;
  void WriteGold();
  void ShowNewSeason(int64_t season);
  void ShowTurntable(bool shown);
  void CloseAdPanel();
  qv::Routine ShowNewSeasonAgain();

  Event<int32_t>::ListenerId coinListener = 0;
  bool inventoryShowing = false;
};

}  // namespace quorvix
