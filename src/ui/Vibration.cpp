#include "ui/Vibration.h"

#include "platform/services/device/Device.h"

namespace quorvix {

void Vibration::Vibrate() {
  if (!CanVibrate) return;
  // The phone builds answer this call; the desktop device logs it.
  qv::Device::Current().CallPlatformStatic("Vibration", "Vibrate", {});
}

}  // namespace quorvix
