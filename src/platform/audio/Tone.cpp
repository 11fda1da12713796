#include "platform/audio/Tone.h"

#include <algorithm>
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

// Pitch, loudness and cutoff change slowly next to the waveform, so they are worked out every few
// samples and joined by straight lines: inaudible, and most of the work saved.
constexpr size_t kControlStride = 16;

}  // namespace

float Tone::NoteHz(float midiNote) { return 440.f * std::exp2((midiNote - 69.f) / 12.f); }

SampleBuffer Tone::Render() const {
  SampleBuffer out = SampleBuffer::OfSeconds(1, Length());
  const size_t frames = out.FrameCount();
  const float lastFrame = static_cast<float>(std::max<size_t>(frames, 2) - 1);
  const float vibratoStep = 2.f * std::numbers::pi_v<float> * vibratoHz / AudioClip::kSampleRate;
  const auto frequencyAt = [&](size_t frame) {
    float hz = Sweep(startHz, endHz, frame / lastFrame);
    if (vibratoSemitones != 0.f) hz *= std::exp2(vibratoSemitones / 12.f * std::sin(vibratoStep * frame));
    return hz;
  };
  const auto levelAt = [&](size_t frame) {
    return envelope.At(static_cast<float>(frame) / AudioClip::kSampleRate, held) * gain;
  };

  Oscillator oscillator(waveform, seed);
  std::optional<Filter> shaper;
  if (filter) shaper.emplace(*filter, cutoffHz, resonance);
  for (size_t block = 0; block < frames; block += kControlStride) {
    const size_t end = std::min(frames, block + kControlStride);
    const float hzFrom = frequencyAt(block), hzTo = frequencyAt(end);
    const float levelFrom = levelAt(block), levelTo = levelAt(end);
    if (shaper && cutoffEndHz > 0.f) shaper->SetCutoff(Sweep(cutoffHz, cutoffEndHz, block / lastFrame));
    for (size_t frame = block; frame < end; ++frame) {
      const float along = static_cast<float>(frame - block) / kControlStride;
      float sample = oscillator.Next(hzFrom + (hzTo - hzFrom) * along);
      if (shaper) sample = shaper->Process(sample);
      out.At(frame, 0) = sample * (levelFrom + (levelTo - levelFrom) * along);
    }
  }
  return out;
}

}  // namespace qv
