/*
 * Holds PCM samples in a store shared by copies of a clip, and derives new clips from them. The
 * frame count lives in the clip itself, so length and emptiness are known without making any
 * samples. Reads of samples go through Made(), which runs a deferred maker on first use.
 * Resampled() and ToStereo() build a new clip with its own store, or return a sharing copy when
 * there is nothing to change.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv {
namespace {

// Catmull-Rom through four neighbours: smoother than a straight line between two samples, so
// pitched-down clips do not buzz.
float Interpolate(float before, float from, float to, float after, float t) {
  // The curve passes through from at t = 0 and to at t = 1. It can overshoot between them: 0, 100,
  // 100, 0 at t = 0.5 gives 112.5.
  const float a = -0.5f * before + 1.5f * from - 1.5f * to + 0.5f * after;
  const float b = before - 2.5f * from + 2.f * to - 0.5f * after;
  const float c = -0.5f * before + 0.5f * to;
  return ((a * t + b) * t + c) * t + from;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name(std::move(name)), channels(channels == 2 ? 2 : 1), store(std::make_shared<Store>()) {
  // The parameter hides the member, and only the member is sure to be 1 or 2, hence this->. The
  // division drops a trailing half frame from the count.
  frames = samples.size() / this->channels;
  store->samples = std::move(samples);
}

AudioClip::AudioClip(std::string name, int channels, size_t frameCount, std::function<std::vector<int16_t>()> make)
    : name(std::move(name)), channels(channels == 2 ? 2 : 1), frames(frameCount), store(std::make_shared<Store>()) {
  store->make = std::move(make);
}

const std::vector<int16_t>& AudioClip::Made() const {
  Store& made = *store;
  // If the maker throws or the length is wrong, the flag stays unset and the next read tries
  // again.
  std::call_once(made.made, [&] {
    if (!made.make) return;
    std::vector<int16_t> samples = made.make();
    if (samples.size() != frames * channels) {
      throw std::logic_error("the clip '" + name + "' was made " + std::to_string(samples.size() / channels) +
                             " frames long instead of " + std::to_string(frames));
    }
    made.samples = std::move(samples);
    // Releases whatever the maker captured, for all copies at once.
    made.make = nullptr;
  });
  return made.samples;
}

size_t AudioClip::FrameCount() const { return frames; }

float AudioClip::LengthSeconds() const { return static_cast<float>(FrameCount()) / kSampleRate; }

std::span<const int16_t> AudioClip::Samples() const {
  if (!store) return {};
  const std::vector<int16_t>& samples = Made();
  return {samples.data(), FrameCount() * channels};
}

int16_t AudioClip::Sample(size_t frame, int channel) const { return Made()[frame * channels + channel]; }

int AudioClip::Peak() const {
  int peak = 0;
  for (int16_t sample : Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

AudioClip AudioClip::Resampled(float pitch) const {
  // Written as a negation so that a NaN pitch is turned away too.
  if (Empty() || !(pitch > 0.f) || pitch == 1.f) return *this;
  const size_t sourceFrames = FrameCount();
  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::lround(sourceFrames / pitch)));
  std::vector<int16_t> out(frames * channels);
  const auto at = [&](long frame, int channel) -> float {
    // Neighbours beyond either end repeat the edge frame.
    frame = std::clamp<long>(frame, 0, static_cast<long>(sourceFrames) - 1);
    return Sample(static_cast<size_t>(frame), channel);
  };
  for (size_t frame = 0; frame < frames; ++frame) {
    // Worked out afresh from the frame index, so rounding does not build up. At pitch 1.5, frame 3
    // reads position 4.5: halfway between source frames 4 and 5, with 3 and 6 as outer neighbours.
    const double position = frame * static_cast<double>(pitch);
    const long whole = static_cast<long>(position);
    const float t = static_cast<float>(position - whole);
    for (int channel = 0; channel < channels; ++channel) {
      const float value = Interpolate(at(whole - 1, channel), at(whole, channel), at(whole + 1, channel),
                                      at(whole + 2, channel), t);
      // An overshoot near full scale would wrap to the opposite sign without the clamp.
      out[frame * channels + channel] = static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
  }
  return AudioClip(name, channels, std::move(out));
}

AudioClip AudioClip::ToStereo() const {
  if (channels == 2 || Empty()) return *this;
  std::vector<int16_t> out;
  out.reserve(FrameCount() * 2);
  for (int16_t sample : Samples()) {
    out.push_back(sample);
    out.push_back(sample);
  }
  return AudioClip(name, 2, std::move(out));
}

}  // namespace qv
