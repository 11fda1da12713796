#pragma once
// Stand-in for the sound manager until it is in the build: remembers the effects played.
#include <vector>

#include "platform/engine/Component.h"
#include "ui/SoundFX.h"

namespace quorvix {

class AudioManager : public qv::Component {
 public:
  static AudioManager* Instance();
  void PlaySoundFX(SoundFX soundFX) { played.push_back(soundFX); }
  void PauseMusic() { ++musicPauses; }
  std::vector<SoundFX> played;
  int musicPauses = 0;
};

}  // namespace quorvix
