#pragma once
// The lobby's profile line: level, experience and its bar, trophies, gold and the player's name.
// Until the leaderboard has merged the cloud's record into the profile it looks again every
// kSyncCheckSeconds, and shows the merged values once that is done.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Image;
class Text;
}  // namespace qv

namespace quorvix {

class NameChanger;

class StatVisual : public qv::Component {
 public:
  static constexpr float kSyncCheckSeconds = 0.5f;

  void UpdateUI();

  qv::Ref<NameChanger> nameChanger;
  qv::Ref<qv::Text> txtLevel;
  qv::Ref<qv::Text> txtExp;
  qv::Ref<qv::Image> imgExpFill;
  qv::Ref<qv::Text> txtTrophy;
  qv::Ref<qv::Text> txtGold;

 protected:
  void Start() override;

 private:
  qv::Routine UpdateOnceSynced();
};

}  // namespace quorvix
