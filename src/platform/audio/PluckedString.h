#pragma once
// A plucked string (Karplus-Strong): a burst of noise circulating through a delay line one period
// long, softened on every pass, so it rings at the pitch and dies away like a real string.
#include <cstdint>

#include "platform/audio/SampleBuffer.h"

namespace qv {

struct PluckedString {
  float frequencyHz = 440.f;
  float seconds = 0.5f;
  float brightness = 0.5f;  // 0 dull, 1 bright: how much of the high end survives each pass
  float gain = 1.f;
  uint32_t seed = 1;

  SampleBuffer Render() const;  // mono, silent at both ends
};

}  // namespace qv
