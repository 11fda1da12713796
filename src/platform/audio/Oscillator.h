#pragma once
// One waveform stepped a sample at a time at 44.1 kHz. Square and saw are band-limited so high
// notes do not fold back into whistles; noise is white and repeats for the same seed.
#include <cstdint>

#include "platform/audio/Waveform.h"

namespace qv {

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, uint32_t noiseSeed = 1);

  // The next sample, -1 to 1, at this frequency (ignored by noise).
  float Next(float frequencyHz);

 private:
  float NextNoise();

  Waveform waveform;
  double phase = 0.0;
  uint32_t noiseState;
};

}  // namespace qv
