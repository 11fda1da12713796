#pragma once
// The reward wheel of the result screen: a weighted draw of one item, the wheel turned five whole
// turns plus the item's angle along the spin curve, and the prize handed to the screen.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/ItemSpinner.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {
class Button;
class Transform;
}  // namespace qv

namespace quorvix {

class EndSceneScript;

class SpinnerDialog : public qv::Component {
 public:
  static constexpr float kSpinSeconds = 4;
  static constexpr float kPrizeDelay = 0.7f;
  static constexpr int32_t kWholeTurns = 5;

  static std::string_view SpinnerTypeName(SpinnerType type);

  // What the spin button does; callable without the button.
  void OnClickSpin();
  // The wheel's absolute end angle for an item, degrees.
  float TargetAngle(int32_t item) const { return static_cast<float>(randomTime * 360) + anglePerItem * item; }

  qv::Ref<EndSceneScript> endSceneScript;
  qv::Ref<qv::Button> btnSpin;
  qv::Ref<qv::Transform> wheelSpinner;
  std::vector<ItemSpinner> listItemSpinner;
  std::vector<qv::AnimationCurve> animationCurves;
  float anglePerItem = 0;
  int32_t randomTime = kWholeTurns;
  int32_t itemNumber = 0;
  std::vector<int32_t> listItemWithRate;

 protected:
  void Awake() override;

 private:
  qv::Routine Spin();
};

}  // namespace quorvix
