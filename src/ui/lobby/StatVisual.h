#pragma once
// The lobby's profile line: level, experience and its bar, trophies, gold and the player's name.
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
  void UpdateUI();

  qv::Ref<NameChanger> nameChanger;
  qv::Ref<qv::Text> txtLevel;
  qv::Ref<qv::Text> txtExp;
  qv::Ref<qv::Image> imgExpFill;
  qv::Ref<qv::Text> txtTrophy;
  qv::Ref<qv::Text> txtGold;

 protected:
  void Start() override;
};

}  // namespace quorvix
