/*
 * Filters one sample at a time, carrying two state values from call to call, so a signal needs its
 * own Filter and its samples in order. SetCutoff recomputes the coefficients without touching that
 * state, which lets the cutoff move in mid-signal.
 */
#include "platform/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace qv {

// The floor of 0.1 prevents division by zero and caps damping at 10. SetCutoff reads damping, so
// it must run afterwards.
Filter::Filter(Mode mode, float cutoffHz, float resonance) : mode(mode), damping(1.f / std::max(resonance, 0.1f)) {
  SetCutoff(cutoffHz);
}

void Filter::SetCutoff(float cutoffHz) {
  // The upper limit, 19845 Hz, stays below half the sample rate, where the tangent would blow up.
  const float cutoff = std::clamp(cutoffHz, 10.f, 0.45f * AudioClip::kSampleRate);
  const float g = std::tan(std::numbers::pi_v<float> * cutoff / AudioClip::kSampleRate);
  a1 = 1.f / (1.f + g * (g + damping));
  a2 = g * a1;
  a3 = g * a2;
}

float Filter::Process(float input) {
  const float v3 = input - state2;
  const float band = a1 * state1 + a2 * v3;
  const float low = state2 + a2 * state1 + a3 * v3;
  state1 = 2.f * band - state1;
  state2 = 2.f * low - state2;
  switch (mode) {
    case Mode::LowPass:
      return low;
    case Mode::HighPass:
      // What remains of the input once the low and damped band parts are taken out.
      return input - damping * band - low;
    case Mode::BandPass:
      return damping * band;  // unity at the centre, whatever the resonance
  }
  return low;
}

}  // namespace qv
