#include "platform/audio/PluckedString.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Filter.h"
#include "platform/audio/Oscillator.h"

namespace qv {

SampleBuffer PluckedString::Render() const {
  SampleBuffer out = SampleBuffer::OfSeconds(1, seconds);
  // The loop is the delay line, half a sample of averaging and an all-pass that supplies the
  // fraction of a sample the line cannot, so the string is in tune.
  const float period = AudioClip::kSampleRate / std::clamp(frequencyHz, 30.f, 4000.f);
  size_t length = static_cast<size_t>(period - 0.5f);
  float fraction = period - 0.5f - length;
  if (fraction < 0.1f) {
    --length;
    fraction += 1.f;
  }
  const float allPass = (1.f - fraction) / (1.f + fraction);

  std::vector<float> line(length);
  Oscillator noise(Waveform::Noise, seed);
  Filter softener(Filter::Mode::LowPass, frequencyHz * (1.5f + 12.f * std::clamp(brightness, 0.f, 1.f)));
  float mean = 0.f;
  for (float& sample : line) mean += sample = softener.Process(noise.Next(0.f));
  // The loop keeps any offset of the burst for ever, as a thump and a shifted waveform.
  mean /= length;
  for (float& sample : line) sample -= mean;

  // Brighter strings lose less on each pass, so they also ring longer.
  const float keep = 0.990f + 0.0085f * std::clamp(brightness, 0.f, 1.f);
  float previousRead = 0.f, allPassIn = 0.f, allPassOut = 0.f;
  size_t cursor = 0;
  for (size_t frame = 0; frame < out.FrameCount(); ++frame) {
    const float read = line[cursor];
    const float averaged = 0.5f * (read + previousRead);
    previousRead = read;
    allPassOut = allPass * averaged + allPassIn - allPass * allPassOut;
    allPassIn = averaged;
    line[cursor] = allPassOut * keep;
    cursor = (cursor + 1) % length;
    out.At(frame, 0) = read * gain;
  }
  // A short fade at each end: the noise burst starts anywhere and the string may still ring.
  const size_t frames = out.FrameCount();
  const size_t attack = std::min(frames / 2, SampleBuffer::FramesOf(0.002f));
  const size_t tail = std::min(frames / 2, SampleBuffer::FramesOf(0.04f));
  for (size_t i = 0; i < attack; ++i) out.At(i, 0) *= static_cast<float>(i) / attack;
  for (size_t i = 0; i < tail; ++i) out.At(frames - 1 - i, 0) *= static_cast<float>(i) / tail;
  return out;
}

}  // namespace qv
