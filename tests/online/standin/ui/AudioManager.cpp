/*
 * Pauses the current audio device's music, or does nothing without one.
 */
#include "ui/AudioManager.h"

#include "platform/audio/AudioDevice.h"

namespace quorvix {

void AudioManager::PauseMusic() {
  if (qv::AudioDevice* device = qv::AudioDevice::Current()) device->PauseMusic();
}

}  // namespace quorvix
