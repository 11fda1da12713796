#pragma once
// Builds the game's sound effects from oscillators, noise and filters; each is a short mono clip
// named after its effect, peaking just under full scale and silent at both ends.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundEffect.h"

namespace qv {

class EffectSynth {
 public:
  static AudioClip Make(SoundEffect effect);
};

}  // namespace qv
