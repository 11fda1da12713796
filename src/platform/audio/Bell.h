#pragma once
// A struck bell or chime: a few harmonic partials, the higher ones dying sooner.
#include "platform/audio/SampleBuffer.h"

namespace qv {

struct Bell {
  float frequencyHz = 880.f;
  float ring = 0.5f;  // seconds for the fundamental to die away
  float gain = 1.f;

  SampleBuffer Render() const;  // mono
};

}  // namespace qv
