/*
 * Turns a phase running from 0 to 1 into one sample per call, then advances it by frequency over
 * sample rate, so pitch may change between calls without a jump in the wave. Noise bypasses the
 * phase and steps its own integer state instead.
 */
#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace qv {
namespace {

// Rounds off the jump of a discontinuous wave within one sample of it (polyBLEP).
double BandLimitStep(double phase, double increment) {
  // Just after the jump: at phase 0 this gives -1, which pulls a square's 1 down to 0, the middle
  // of its edge.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// A zero state would stay zero through every shift and xor, so seed 0 is replaced.
Oscillator::Oscillator(Waveform waveform, uint32_t noiseSeed)
    : waveform(waveform), noiseState(noiseSeed == 0 ? 0x9E3779B9u : noiseSeed) {}

float Oscillator::Next(float frequencyHz) {
  if (waveform == Waveform::Noise) return NextNoise();
  const double increment = std::fabs(frequencyHz) / AudioClip::kSampleRate;
  double value = 0.0;
  switch (waveform) {
    case Waveform::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase);
      break;
    case Waveform::Square: {
      value = phase < 0.5 ? 1.0 : -1.0;
      value += BandLimitStep(phase, increment);
      // Shifted half a cycle, the falling edge at 0.5 lands on 0, where the correction expects a
      // jump.
      double half = phase + 0.5;
      if (half >= 1.0) half -= 1.0;
      value -= BandLimitStep(half, increment);
      break;
    }
    case Waveform::Triangle:
      value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
      break;
    case Waveform::Saw:
      value = 2.0 * phase - 1.0 - BandLimitStep(phase, increment);
      break;
    case Waveform::Noise:
      break;
  }
  phase += increment;
  if (phase >= 1.0) phase -= std::floor(phase);
  return static_cast<float>(value);
}

float Oscillator::NextNoise() {
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return static_cast<float>(noiseState) * (2.f / 4294967296.f) - 1.f;
}

}  // namespace qv
