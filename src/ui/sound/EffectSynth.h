#pragma once
// Builds the game's sound effects from the platform's oscillators, noise and filters; each is a short mono clip
// named after its effect, peaking just under full scale and silent at both ends.
#include "platform/audio/AudioClip.h"
#include "ui/sound/SoundFX.h"

namespace quorvix {

class EffectSynth {
 public:
  static qv::AudioClip Make(SoundFX effect);
};

}  // namespace quorvix
