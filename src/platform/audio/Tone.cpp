#include "platform/audio/Tone.h"

#include <cmath>
#include <numbers>

#include "platform/audio/Oscillator.h"

namespace qv {
namespace {

// Sweeps move in equal ratios per second, the way pitch and brightness are heard.
float Sweep(float from, float to, float progress) {
  if (to <= 0.f || to == from) return from;
  return from * std::pow(to / from, progress);
}

// Refreshing a swept cutoff every few samples is inaudible and saves most of the work.
constexpr size_t kCutoffStride = 32;

}  // namespace

float Tone::NoteHz(float midiNote) { return 440.f * std::exp2((midiNote - 69.f) / 12.f); }

SampleBuffer Tone::Render() const {
  SampleBuffer out = SampleBuffer::OfSeconds(1, Length());
  const size_t frames = out.FrameCount();
  Oscillator oscillator(waveform, seed);
  std::optional<Filter> shaper;
  if (filter) shaper.emplace(*filter, cutoffHz, resonance);
  const bool glides = endHz > 0.f && endHz != startHz;
  const bool sweepsCutoff = cutoffEndHz > 0.f && cutoffEndHz != cutoffHz;
  const float vibratoStep = 2.f * std::numbers::pi_v<float> * vibratoHz / AudioClip::kSampleRate;
  for (size_t frame = 0; frame < frames; ++frame) {
    const float t = static_cast<float>(frame) / AudioClip::kSampleRate;
    const float progress = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.f;
    float frequency = glides ? Sweep(startHz, endHz, progress) : startHz;
    if (vibratoSemitones != 0.f) {
      frequency *= std::exp2(vibratoSemitones / 12.f * std::sin(vibratoStep * frame));
    }
    float sample = oscillator.Next(frequency);
    if (shaper) {
      if (sweepsCutoff && frame % kCutoffStride == 0) shaper->SetCutoff(Sweep(cutoffHz, cutoffEndHz, progress));
      sample = shaper->Process(sample);
    }
    out.At(frame, 0) = sample * envelope.At(t, held) * gain;
  }
  return out;
}

}  // namespace qv
