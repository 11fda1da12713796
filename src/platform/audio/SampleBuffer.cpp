/*
 * Holds interleaved float samples and mixes, shapes and finally converts them to 16-bit. Mix and
 * MixLooped both work out frame ranges and leave the adding to MixRange, which checks no bounds.
 * Sums may pass full scale while mixing; ToSamples clips what is still over, so levelling has to
 * come before it.
 */
#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

// Any count but 2 becomes mono, and the size uses the corrected member rather than the argument.
SampleBuffer::SampleBuffer(int channels, size_t frames)
    : channels(channels == 2 ? 2 : 1), data(frames * this->channels) {}

SampleBuffer SampleBuffer::OfSeconds(int channels, float seconds) { return SampleBuffer(channels, FramesOf(seconds)); }

size_t SampleBuffer::FramesOf(float seconds) {
  return static_cast<size_t>(std::lround(std::max(seconds, 0.f) * AudioClip::kSampleRate));
}

void SampleBuffer::MixRange(const SampleBuffer& source, size_t from, size_t count, size_t to, float gain, float pan) {
  // Equal-power panning keeps a sound as loud in the middle as at either side.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
  const float left = std::cos(angle) * gain, right = std::sin(angle) * gain;
  const float* in = &source.data[from * source.channels];
  float* out = &data[to * channels];
  if (channels == source.channels) {
    // With matching layouts pan has no effect.
    for (size_t i = 0; i < count * channels; ++i) out[i] += in[i] * gain;
  } else if (channels == 2) {
    for (size_t i = 0; i < count; ++i) {
      out[2 * i] += in[i] * left;
      out[2 * i + 1] += in[i] * right;
    }
  } else {
    for (size_t i = 0; i < count; ++i) out[i] += (in[2 * i] + in[2 * i + 1]) * 0.5f * gain;
  }
}

void SampleBuffer::Mix(const SampleBuffer& source, float atSeconds, float gain, float pan) {
  const size_t start = FramesOf(atSeconds);
  // Growth happens before MixRange takes its pointers, since a resize may move the data; new
  // samples start as silence.
  const size_t needed = (start + source.FrameCount()) * channels;
  if (data.size() < needed) data.resize(needed);
  MixRange(source, 0, source.FrameCount(), start, gain, pan);
}

void SampleBuffer::MixLooped(const SampleBuffer& source, size_t atFrame, float gain, float pan) {
  const size_t frames = FrameCount();
  // An empty loop would make the modulo below divide by zero.
  if (frames == 0) return;
  size_t to = atFrame % frames;
  for (size_t from = 0; from < source.FrameCount();) {
    // A source longer than the loop goes round several times: 250 frames at frame 80 of 100 are
    // added as 20, 100, 100 and 30.
    const size_t count = std::min(source.FrameCount() - from, frames - to);
    MixRange(source, from, count, to, gain, pan);
    from += count;
    to = 0;
  }
}

float SampleBuffer::Peak() const {
  float peak = 0.f;
  for (float sample : data) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void SampleBuffer::Normalize(float peak) {
  const float current = Peak();
  // Silence has no peak to scale by.
  if (current == 0.f) return;
  for (float& sample : data) sample *= peak / current;
}

void SampleBuffer::Saturate(float drive) {
  // Keeps full scale at full scale: with drive 2 an input of 1 stays 1 while 0.5 rises to about
  // 0.79. Drive must not be 0.
  const float makeUp = 1.f / std::tanh(drive);
  for (float& sample : data) sample = std::tanh(sample * drive) * makeUp;
}

void SampleBuffer::FadeEdges(float seconds) {
  const size_t frames = FrameCount();
  // Half the length at most, so the two ramps never overlap.
  const size_t ramp = std::min(FramesOf(seconds), frames / 2);
  for (size_t i = 0; i < ramp; ++i) {
    const float level = static_cast<float>(i) / ramp;
    for (int channel = 0; channel < channels; ++channel) {
      At(i, channel) *= level;
      At(frames - 1 - i, channel) *= level;
    }
  }
}

std::vector<int16_t> SampleBuffer::ToSamples() const {
  std::vector<int16_t> samples(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    // Clamping first keeps the rounded value within 16 bits; -1 becomes -32767.
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(data[i], -1.f, 1.f) * 32767.f));
  }
  return samples;
}

AudioClip SampleBuffer::ToClip(std::string name) const { return AudioClip(std::move(name), channels, ToSamples()); }

}  // namespace qv
