#pragma once
// Listen-free measures of a clip's samples, for checking synthesised sound.
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SampleBuffer.h"

namespace qv::testing {

inline std::vector<float> Channel(const AudioClip& clip, int channel) {
  std::vector<float> out(clip.FrameCount());
  for (size_t frame = 0; frame < out.size(); ++frame) out[frame] = clip.Sample(frame, channel) / 32768.f;
  return out;
}

inline std::vector<float> Channel(const SampleBuffer& buffer, int channel) {
  std::vector<float> out(buffer.FrameCount());
  for (size_t frame = 0; frame < out.size(); ++frame) out[frame] = buffer.At(frame, channel);
  return out;
}

inline float Rms(std::span<const float> samples) {
  double sum = 0.0;
  for (float sample : samples) sum += sample * sample;
  return samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / samples.size()));
}

inline float Peak(std::span<const float> samples) {
  float peak = 0.f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

// Frequency from upward zero crossings: fine for one clean periodic tone.
inline float ZeroCrossingHz(std::span<const float> samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0.f && samples[i] >= 0.f;
  return crossings * static_cast<float>(AudioClip::kSampleRate) / samples.size();
}

// Frequency from the strongest repeat (autocorrelation) between minHz and maxHz, refined between
// lags; sound for rich tones whose waveform crosses zero many times a period.
inline float PeriodicityHz(std::span<const float> samples, float minHz, float maxHz) {
  const int shortest = static_cast<int>(AudioClip::kSampleRate / maxHz);
  const int longest = static_cast<int>(AudioClip::kSampleRate / minHz) + 1;
  const auto correlation = [&](int lag) {
    double sum = 0.0;
    for (size_t i = 0; i + lag < samples.size(); ++i) sum += samples[i] * samples[i + lag];
    return sum / (samples.size() - lag);
  };
  int best = shortest;
  double bestValue = correlation(shortest);
  for (int lag = shortest + 1; lag <= longest; ++lag) {
    const double value = correlation(lag);
    if (value > bestValue) {
      bestValue = value;
      best = lag;
    }
  }
  const double before = correlation(best - 1), after = correlation(best + 1);
  const double shift = 0.5 * (before - after) / (before - 2.0 * bestValue + after);
  return static_cast<float>(AudioClip::kSampleRate / (best + shift));
}

inline float Cents(float hz, float referenceHz) { return 1200.f * std::log2(hz / referenceHz); }

// Loudness of a stretch, for finding where notes start.
inline float RmsBetween(std::span<const float> samples, float fromSeconds, float toSeconds) {
  const auto at = [&](float seconds) {
    return std::min(samples.size(), static_cast<size_t>(std::max(seconds, 0.f) * AudioClip::kSampleRate));
  };
  return Rms(samples.subspan(at(fromSeconds), at(toSeconds) - at(fromSeconds)));
}

}  // namespace qv::testing
