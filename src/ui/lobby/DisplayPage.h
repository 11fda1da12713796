#pragma once
// The settings panel's display page: full screen or a window, the graphics preset (low, medium,
// high), the camera's speed and whether it turns the other way left-right or up-down. Each change
// applies at once, antialiasing from the next start, and is stored at once.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class Text;
class Toggle;
}  // namespace qv

namespace quorvix {

class DisplayPage : public qv::Component {
 public:
  // The camera speeds the page steps through, as multiples of the camera's own.
  static constexpr float kSensitivitySteps[] = {0.5f, 0.75f, 1, 1.25f, 1.5f, 2};

  qv::Ref<qv::Toggle> toggleFullScreen;
  qv::Ref<qv::Button> btnPreset;
  qv::Ref<qv::Text> txtPreset;
  qv::Ref<qv::Button> btnSensitivity;
  qv::Ref<qv::Text> txtSensitivity;
  qv::Ref<qv::Toggle> toggleInvertX;
  qv::Ref<qv::Toggle> toggleInvertY;

  // The step after `current`, back to the first after the last.
  static float NextSensitivity(float current);

 protected:
  void Awake() override;
  void OnEnable() override { Show(); }

 private:
  void Show();
};

}  // namespace quorvix
