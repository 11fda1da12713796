#pragma once
// Stand-in for the sound manager until it is in the build: pausing the music pauses the device's.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Singleton.h"

namespace quorvix {

class AudioManager : public qv::Singleton<AudioManager> {
 public:
  void PauseMusic();
  std::vector<qv::AudioClip> SoundClips;
  std::vector<qv::AudioClip> MusicClips;
};

}  // namespace quorvix
