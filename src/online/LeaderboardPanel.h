#pragma once
// The lobby's leaderboard panel: the season's title, the trophy and level tabs, and the list. The
// lobby's leaderboard button opens it, its close button hides it again.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

namespace quorvix {

class LeaderboardScrollController;

class LeaderboardPanel : public qv::Component {
 public:
  // The localisation key of the season stored in "CURRENT_MONTH_RANK": its last two digits name the
  // month, anything else gives January.
  static std::string SeasonTitleKey(const std::string& season);

  // Set by the app's --show-leaderboard: the lobby opens the panel as soon as it starts.
  static inline bool openWhenLobbyStarts = false;

  void Open();
  void Close();
  void UpdateTitle();
  void SelectTrophies();
  void SelectLevels();

  qv::Ref<qv::GameObject> goPanel;  // the window, shown while open
  qv::Ref<qv::Button> btnOpen;      // the lobby's leaderboard button
  qv::Ref<qv::Button> btnClose;
  qv::Ref<LeaderboardScrollController> leaderboardScrollController;
  qv::Ref<qv::Text> txtTitle;
  qv::Ref<qv::Button> btnTrophy;
  qv::Ref<qv::Button> btnLevel;
  std::string spTrophyEn;
  std::string spTrophyDis;
  std::string spLevelEn;
  std::string spLevelDis;
  // The tabs' tint beside their sprites: the selected one stands out.
  qv::Color tabColorEn = qv::colors::white;
  qv::Color tabColorDis = qv::colors::white;
  bool isOrderByLevel = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Select(bool byLevel);
  void SetTabImage(qv::Button* tab, const std::string& sprite, const qv::Color& color);
};

}  // namespace quorvix
