/*
 * Generates sine tones and short hand-written buffers to check a clip's length, resampling, stereo
 * copy, sample sharing and creation on first read. Equal data pointers serve as proof that two
 * clips share one buffer, and the pitch of a resampled clip is measured from its signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "SignalMeasures.h"
#include "platform/audio/AudioClip.h"

namespace qv {
namespace {

// Samples are interleaved, with the same value in each channel, and peak at about 16000. At 44,100
// frames a second, 0.5 s gives 22,050 frames, or 44,100 samples in stereo.
AudioClip SineClip(float hz, float seconds, int channels = 1) {
  const size_t frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  std::vector<int16_t> samples;
  for (size_t frame = 0; frame < frames; ++frame) {
    const double value = std::sin(2.0 * std::numbers::pi * hz * frame / AudioClip::kSampleRate);
    for (int channel = 0; channel < channels; ++channel) samples.push_back(static_cast<int16_t>(value * 16000));
  }
  return AudioClip("sine", channels, std::move(samples));
}

TEST(AudioClip, LengthFollowsFramesAndChannels) {
  const AudioClip mono = SineClip(440.f, 0.5f);
  const AudioClip stereo = SineClip(440.f, 0.5f, 2);
  EXPECT_EQ(mono.FrameCount(), 22050u);
  EXPECT_EQ(stereo.FrameCount(), 22050u);
  EXPECT_EQ(stereo.Samples().size(), 44100u);
  EXPECT_FLOAT_EQ(stereo.LengthSeconds(), 0.5f);
  EXPECT_EQ(mono.Name(), "sine");
  EXPECT_TRUE(AudioClip().Empty());
}

struct PitchCase {
  float pitch;
  size_t frames;
};

class AudioClipPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudioClipPitch, ResamplingScalesLengthAndFrequencyTogether) {
  const AudioClip source = SineClip(441.f, 1.f, 2);
  const AudioClip pitched = source.Resampled(GetParam().pitch);
  EXPECT_EQ(pitched.FrameCount(), GetParam().frames);
  EXPECT_EQ(pitched.Channels(), 2);
  EXPECT_EQ(pitched.Name(), "sine");
  // Measures the second channel, so resampling that handled just the first one would fail.
  const float hz = testing::ZeroCrossingHz(testing::Channel(pitched, 1));
  EXPECT_NEAR(hz, 441.f * GetParam().pitch, 441.f * GetParam().pitch * 0.01f);
  EXPECT_NEAR(pitched.Peak(), 16000, 200);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioClipPitch,
                         ::testing::Values(PitchCase{2.f, 22050}, PitchCase{0.5f, 88200}, PitchCase{1.25f, 35280},
                                           PitchCase{0.8f, 55125}));

TEST(AudioClip, UnitOrInvalidPitchLeavesTheClipAlone) {
  const AudioClip source = SineClip(440.f, 0.1f);
  // NaN fails every ordered comparison, so a check for pitch <= 0 alone would let it through.
  for (float pitch : {1.f, 0.f, -1.f, std::nanf("")}) {
    EXPECT_EQ(source.Resampled(pitch).Samples().data(), source.Samples().data()) << pitch;
  }
}

TEST(AudioClip, StereoCopyPutsTheMonoSignalOnBothSides) {
  const AudioClip mono = SineClip(440.f, 0.1f);
  const AudioClip stereo = mono.ToStereo();
  ASSERT_EQ(stereo.FrameCount(), mono.FrameCount());
  for (size_t frame = 0; frame < mono.FrameCount(); frame += 37) {
    EXPECT_EQ(stereo.Sample(frame, 0), mono.Sample(frame, 0));
    EXPECT_EQ(stereo.Sample(frame, 1), mono.Sample(frame, 0));
  }
}

TEST(AudioClip, CopiesShareTheirSamples) {
  const AudioClip clip = SineClip(440.f, 0.1f);
  const AudioClip copy = clip;
  EXPECT_EQ(copy.Samples().data(), clip.Samples().data());
}

// A clip made on first use knows its length at once and is made once, by whichever copy reads
// first, from whichever thread.
TEST(AudioClip, MadeOnFirstReadOnceForAllCopies) {
  int made = 0;
  const AudioClip clip("loop", 2, 3, [&made] {
    ++made;
    return std::vector<int16_t>{1, -1, 2, -2, 3, -3};
  });
  const AudioClip copy = clip;
  EXPECT_EQ(clip.FrameCount(), 3u);
  EXPECT_FLOAT_EQ(clip.LengthSeconds(), 3.f / AudioClip::kSampleRate);
  EXPECT_EQ(made, 0);
  // Both threads may be the first to read. The counter is read after join, when the other thread
  // can no longer change it. Sample(2, 1) is index 2 * 2 + 1 = 5, which holds -3.
  std::thread reader([&copy] { EXPECT_EQ(copy.Sample(2, 1), -3); });
  EXPECT_EQ(clip.Peak(), 3);
  reader.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(copy.Samples().data(), clip.Samples().data());
}

TEST(AudioClip, MadeToAnotherLengthThanPromisedIsAnError) {
  // Four frames are promised and two delivered. Construction cannot notice, as the function has
  // not run yet; the first read throws.
  const AudioClip clip("short", 1, 4, [] { return std::vector<int16_t>{1, 2}; });
  EXPECT_THROW(clip.Samples(), std::logic_error);
}

}  // namespace
}  // namespace qv
