#pragma once
// A sound held in memory: 16-bit PCM at 44.1 kHz, mono or stereo, frames interleaved. Copies are
// cheap and share the samples, so a device can keep a clip alive while it plays. A clip may also
// be made on first use: its length is known at once, its samples are made when first read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace qv {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  // channels is 1 or 2; samples holds whole frames.
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);
  // Made on first read, once, from whichever thread reads first; make must give frameCount whole
  // frames, or reading throws std::logic_error.
  AudioClip(std::string name, int channels, size_t frameCount, std::function<std::vector<int16_t>()> make);

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  size_t FrameCount() const;
  float LengthSeconds() const;
  bool Empty() const { return FrameCount() == 0; }
  std::span<const int16_t> Samples() const;
  int16_t Sample(size_t frame, int channel) const;
  // The largest absolute sample, 0 to 32768.
  int Peak() const;

  // Played faster by pitch (2 = an octave up, half as long), the way a tape or a turntable would.
  AudioClip Resampled(float pitch) const;
  AudioClip ToStereo() const;

 private:
  std::string name;
  int channels = 1;
  struct Store {
    std::once_flag made;
    std::function<std::vector<int16_t>()> make;  // empty once made
    std::vector<int16_t> samples;
  };
  const std::vector<int16_t>& Made() const;

  size_t frames = 0;
  std::shared_ptr<Store> store;
};

}  // namespace qv
