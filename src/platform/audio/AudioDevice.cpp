/*
 * Keeps the one process-wide device in a function-local static that SetCurrent replaces and
 * Current lends out without giving up ownership.
 */
#include "platform/audio/AudioDevice.h"

namespace qv {
namespace {

std::unique_ptr<AudioDevice>& CurrentDevice() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

}  // namespace

AudioDevice* AudioDevice::Current() { return CurrentDevice().get(); }

void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) { CurrentDevice() = std::move(device); }

}  // namespace qv
