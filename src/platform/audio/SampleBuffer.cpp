#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

SampleBuffer::SampleBuffer(int channels, size_t frames) : channels(channels == 2 ? 2 : 1), data(frames * this->channels) {}

SampleBuffer SampleBuffer::OfSeconds(int channels, float seconds) { return SampleBuffer(channels, FramesOf(seconds)); }

size_t SampleBuffer::FramesOf(float seconds) {
  return static_cast<size_t>(std::lround(std::max(seconds, 0.f) * AudioClip::kSampleRate));
}

template <typename Place>
void SampleBuffer::MixFrames(const SampleBuffer& source, float gain, float pan, Place place) {
  // Equal-power panning keeps a sound as loud in the middle as at either side.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
  const float toChannel[2] = {std::cos(angle) * gain, std::sin(angle) * gain};
  const size_t frames = source.FrameCount();
  for (size_t frame = 0; frame < frames; ++frame) {
    float* out = &data[place(frame) * channels];
    if (channels == 1) {
      float sum = 0.f;
      for (int channel = 0; channel < source.channels; ++channel) sum += source.At(frame, channel);
      out[0] += sum * gain / source.channels;
    } else if (source.channels == 1) {
      out[0] += source.At(frame, 0) * toChannel[0];
      out[1] += source.At(frame, 0) * toChannel[1];
    } else {
      out[0] += source.At(frame, 0) * gain;
      out[1] += source.At(frame, 1) * gain;
    }
  }
}

void SampleBuffer::Mix(const SampleBuffer& source, float atSeconds, float gain, float pan) {
  const size_t start = FramesOf(atSeconds);
  const size_t needed = (start + source.FrameCount()) * channels;
  if (data.size() < needed) data.resize(needed);
  MixFrames(source, gain, pan, [start](size_t frame) { return start + frame; });
}

void SampleBuffer::MixLooped(const SampleBuffer& source, size_t atFrame, float gain, float pan) {
  const size_t frames = FrameCount();
  if (frames == 0) return;
  MixFrames(source, gain, pan, [atFrame, frames](size_t frame) { return (atFrame + frame) % frames; });
}

void SampleBuffer::Scale(float gain) {
  for (float& sample : data) sample *= gain;
}

float SampleBuffer::Peak() const {
  float peak = 0.f;
  for (float sample : data) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void SampleBuffer::Normalize(float peak) {
  const float current = Peak();
  if (current > 0.f) Scale(peak / current);
}

void SampleBuffer::Saturate(float drive) {
  const float makeUp = 1.f / std::tanh(drive);
  for (float& sample : data) sample = std::tanh(sample * drive) * makeUp;
}

void SampleBuffer::FadeEdges(float seconds) {
  const size_t frames = FrameCount();
  const size_t ramp = std::min(FramesOf(seconds), frames / 2);
  for (size_t i = 0; i < ramp; ++i) {
    const float level = static_cast<float>(i) / ramp;
    for (int channel = 0; channel < channels; ++channel) {
      At(i, channel) *= level;
      At(frames - 1 - i, channel) *= level;
    }
  }
}

AudioClip SampleBuffer::ToClip(std::string name) const {
  std::vector<int16_t> samples(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(data[i], -1.f, 1.f) * 32767.f));
  }
  return AudioClip(std::move(name), channels, std::move(samples));
}

}  // namespace qv
