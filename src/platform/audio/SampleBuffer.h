#pragma once
// Floating-point samples (full scale 1) while a sound is being put together, mono or stereo.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace qv {

class SampleBuffer {
 public:
  SampleBuffer(int channels, size_t frames);
  static SampleBuffer OfSeconds(int channels, float seconds);
  static size_t FramesOf(float seconds);

  size_t FrameCount() const { return data.size() / channels; }
  float& At(size_t frame, int channel) { return data[frame * channels + channel]; }
  float At(size_t frame, int channel) const { return data[frame * channels + channel]; }

  // Adds source from a time on, scaled; a mono source into a stereo buffer is placed by pan
  // (-1 left, 1 right). The buffer grows to hold it.
  void Mix(const SampleBuffer& source, float atSeconds, float gain = 1.f, float pan = 0.f);
  // As Mix at a frame, but what runs past the end comes back in at the start: a loop's tails
  // then ring on across the loop point.
  void MixLooped(const SampleBuffer& source, size_t atFrame, float gain = 1.f, float pan = 0.f);

  float Peak() const;
  // Scales so the loudest sample is at peak.
  void Normalize(float peak);
  // Rounds off loud passages gently instead of clipping them.
  void Saturate(float drive);
  // Ramps the first and last moments from and to silence.
  void FadeEdges(float seconds);

  std::vector<int16_t> ToSamples() const;
  AudioClip ToClip(std::string name) const;

 private:
  void MixRange(const SampleBuffer& source, size_t from, size_t count, size_t to, float gain, float pan);

  int channels;
  std::vector<float> data;
};

}  // namespace qv
