#pragma once
// One buzz of the device, behind the player's vibration setting.
namespace quorvix {

class Vibration {
 public:
  // Set by the settings panel from the stored vibration flag.
  static inline bool CanVibrate = true;

  static void Vibrate();
};

}  // namespace quorvix
