// The building blocks of the synthesiser: oscillators, envelopes, filters, notes and plucks.
#include <gtest/gtest.h>

#include "SignalMeasures.h"
#include "platform/audio/Bell.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Filter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PluckedString.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/Tone.h"

namespace qv {
namespace {

// Takes the oscillator by value, so each call advances its own copy and starts from the state it
// was given.
std::vector<float> Generate(Oscillator oscillator, float hz, size_t frames) {
  std::vector<float> out(frames);
  for (float& sample : out) sample = oscillator.Next(hz);
  return out;
}

class PeriodicWaveform : public ::testing::TestWithParam<Waveform> {};

TEST_P(PeriodicWaveform, RunsAtItsFrequencyWithinFullScale) {
  for (float hz : {110.f, 440.f, 1760.f}) {
    // One second of sound makes the number of upward crossings equal the frequency, give or take
    // one at the edges, which the tolerance of 2 Hz allows for.
    const std::vector<float> wave = Generate(Oscillator(GetParam()), hz, AudioClip::kSampleRate);
    EXPECT_NEAR(testing::ZeroCrossingHz(wave), hz, 2.f) << hz;
    // Band-limiting may overshoot a corner a little, never by much.
    EXPECT_LE(testing::Peak(wave), 1.1f) << hz;
    // Ideal triangle and saw waves have the lowest RMS of the four, 1 / sqrt(3) or about 0.58, so
    // 0.5 holds for all the shapes.
    EXPECT_GT(testing::Rms(wave), 0.5f) << hz;
  }
}

INSTANTIATE_TEST_SUITE_P(Waveforms, PeriodicWaveform,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw));

TEST(Oscillator, NoiseIsFullAndRepeatsForItsSeed) {
  const std::vector<float> noise = Generate(Oscillator(Waveform::Noise, 5), 0.f, 44100);
  EXPECT_LE(testing::Peak(noise), 1.f);
  EXPECT_NEAR(testing::Rms(noise), 1.f / std::sqrt(3.f), 0.02f);  // uniform on [-1, 1]
  // A new oscillator with the same seed must reproduce the start of the long run exactly, while
  // seed 6 must differ.
  EXPECT_EQ(Generate(Oscillator(Waveform::Noise, 5), 0.f, 100), std::vector<float>(noise.begin(), noise.begin() + 100));
  EXPECT_NE(Generate(Oscillator(Waveform::Noise, 6), 0.f, 100), std::vector<float>(noise.begin(), noise.begin() + 100));
}

TEST(Envelope, RisesDecaysToSustainAndReleasesToSilence) {
  const Envelope envelope{.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f};
  // The second argument is how long the note is held. Held for 0.5 s, it is halfway up the 0.01 s
  // attack at 0.005 s, full at 0.01 s and near the sustain level by 0.4 s.
  EXPECT_EQ(envelope.At(0.f, 0.5f), 0.f);
  EXPECT_NEAR(envelope.At(0.005f, 0.5f), 0.5f, 1e-4f);
  EXPECT_NEAR(envelope.At(0.01f, 0.5f), 1.f, 1e-4f);
  EXPECT_NEAR(envelope.At(0.4f, 0.5f), 0.5f, 0.01f);
  // Halfway through the release the level is already below half of where it began, so the release
  // drops faster than a straight line would.
  EXPECT_LT(envelope.At(0.55f, 0.5f), 0.5f * envelope.At(0.5f, 0.5f));
  EXPECT_EQ(envelope.At(0.6f, 0.5f), 0.f);
  // The length is the hold plus the release, 0.5 + 0.1 s. Attack and decay happen within the hold
  // and add nothing.
  EXPECT_FLOAT_EQ(envelope.Length(0.5f), 0.6f);
}

TEST(Envelope, ReleasingDuringTheAttackStartsFromWhereItGot) {
  const Envelope envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 1.f, .release = 0.1f};
  // Let go at 0.05 s of a 0.1 s attack, the level has reached 0.5. The release must fall from
  // there, as a jump to full level would click.
  EXPECT_NEAR(envelope.At(0.05f, 0.05f), 0.5f, 1e-4f);
  EXPECT_LT(envelope.At(0.06f, 0.05f), 0.5f);
}

// Returns the level of a unit sine after filtering. Tone and filter both start fresh on each call,
// so the cases do not affect one another.
float FilteredRms(Filter::Mode mode, float cutoffHz, float toneHz) {
  Filter filter(mode, cutoffHz);
  Oscillator sine(Waveform::Sine);
  std::vector<float> out(8820);
  for (float& sample : out) sample = filter.Process(sine.Next(toneHz));
  // Half of the 8820 frames are dropped. The remaining 4410 are 0.1 s, ten whole periods of even
  // the lowest tone used, so the RMS is not skewed by a part period.
  return testing::Rms(std::span<const float>(out).subspan(4410));  // past the filter's settling
}

TEST(Filter, PassesItsBandAndCutsTheRest) {
  // The RMS of a sine with peak 1, about 0.707, which is what a tone passed unchanged must
  // measure.
  const float full = 1.f / std::sqrt(2.f);
  EXPECT_NEAR(FilteredRms(Filter::Mode::LowPass, 1000.f, 100.f), full, 0.02f);
  EXPECT_LT(FilteredRms(Filter::Mode::LowPass, 1000.f, 8000.f), 0.02f);
  EXPECT_NEAR(FilteredRms(Filter::Mode::HighPass, 1000.f, 8000.f), full, 0.02f);
  EXPECT_LT(FilteredRms(Filter::Mode::HighPass, 1000.f, 100.f), 0.02f);
  EXPECT_GT(FilteredRms(Filter::Mode::BandPass, 1000.f, 1000.f), 0.6f);
  EXPECT_LT(FilteredRms(Filter::Mode::BandPass, 1000.f, 100.f), 0.1f);
  EXPECT_LT(FilteredRms(Filter::Mode::BandPass, 1000.f, 10000.f), 0.1f);
}

TEST(Tone, LastsItsEnvelopeAndStartsAndEndsSilent) {
  const Tone tone{.waveform = Waveform::Square, .startHz = 440.f, .held = 0.2f,
                  .envelope = {0.01f, 0.1f, 0.6f, 0.15f}, .gain = 0.5f};
  const std::vector<float> out = testing::Channel(tone.Render(), 0);
  // 0.2 s held plus 0.15 s of release.
  EXPECT_EQ(out.size(), SampleBuffer::FramesOf(0.35f));
  EXPECT_EQ(out.front(), 0.f);
  EXPECT_LT(std::fabs(out.back()), 1e-3f);
  // The tolerance leaves room for the small overshoot of a band-limited square wave around the
  // gain of 0.5.
  EXPECT_NEAR(testing::Peak(out), 0.5f, 0.06f);
}

TEST(Tone, GlidesFromItsStartPitchToItsEnd) {
  const Tone glide{.startHz = 200.f, .endHz = 800.f, .held = 1.f, .envelope = {0.001f, 0.f, 1.f, 0.f}};
  const std::vector<float> out = testing::Channel(glide.Render(), 0);
  const std::span<const float> samples(out);
  // The first 4410 frames are 0.1 s. A glide by equal ratios passes 200 * 4^0.05, about 214 Hz, in
  // the middle of them, and about 746 Hz in the middle of the last 4410.
  EXPECT_NEAR(testing::ZeroCrossingHz(samples.subspan(0, 4410)), 215.f, 15.f);
  EXPECT_NEAR(testing::ZeroCrossingHz(samples.subspan(samples.size() - 4410)), 750.f, 40.f);
}

TEST(Tone, NoteNumbersAreEqualTempered) {
  EXPECT_FLOAT_EQ(Tone::NoteHz(69.f), 440.f);
  // Twelve semitones above 69 double the frequency. Note 60 is nine below, 440 * 2^(-9/12) =
  // 261.63 Hz.
  EXPECT_FLOAT_EQ(Tone::NoteHz(81.f), 880.f);
  EXPECT_NEAR(Tone::NoteHz(60.f), 261.63f, 0.01f);
}

class PluckPitch : public ::testing::TestWithParam<float> {};

// Whole-sample delay lines would leave high strings tens of cents out; the tuning must hold.
TEST_P(PluckPitch, RingsInTune) {
  const float hz = GetParam();
  const std::vector<float> out = testing::Channel(PluckedString{.frequencyHz = hz, .seconds = 0.3f}.Render(), 0);
  // Skips the noisy onset and measures 8000 frames of the ringing part. The 0.3 s render has 13230
  // frames, so the span fits; a shorter one would not.
  const std::span<const float> body = std::span<const float>(out).subspan(2000, 8000);
  // At 1318.5 Hz a period is 33.45 frames, and rounding to 33 would be some 23 cents sharp, far
  // outside the 5 allowed. The search range stops short of an octave either way, so a multiple of
  // the period cannot win.
  EXPECT_NEAR(testing::Cents(testing::PeriodicityHz(body, hz * 0.8f, hz * 1.25f), hz), 0.f, 5.f) << hz;
}

INSTANTIATE_TEST_SUITE_P(Strings, PluckPitch, ::testing::Values(110.f, 261.63f, 440.f, 987.77f, 1318.5f));

TEST(PluckedString, DiesAwayToSilence) {
  const std::vector<float> out = testing::Channel(PluckedString{.frequencyHz = 440.f, .seconds = 1.f}.Render(), 0);
  const std::span<const float> samples(out);
  // Compares 0.1 s at the start with 0.1 s from frame 30000, about 0.68 s in, which must have less
  // than half the level.
  EXPECT_GT(testing::Rms(samples.subspan(0, 4410)), 2.f * testing::Rms(samples.subspan(30000, 4410)));
  EXPECT_EQ(out.front(), 0.f);
  EXPECT_EQ(out.back(), 0.f);
}

TEST(Bell, RingsAtItsFundamental) {
  const std::vector<float> out = testing::Channel(Bell{.frequencyHz = 660.f, .ring = 0.5f}.Render(), 0);
  // The narrow range from 500 to 800 Hz keeps the search near the fundamental, away from the
  // bell's other partials.
  EXPECT_NEAR(testing::PeriodicityHz(std::span<const float>(out).subspan(0, 8000), 500.f, 800.f), 660.f, 3.f);
}

TEST(SampleBuffer, MixesMonoIntoStereoByPanAndGrowsToFit) {
  SampleBuffer source(1, 10);
  for (size_t i = 0; i < 10; ++i) source.At(i, 0) = 1.f;
  SampleBuffer out(2, 0);
  out.Mix(source, 0.f, 1.f, -1.f);
  // Starts at frame 5 and runs for ten frames, so the buffer grows to 15. Frame 0 holds just the
  // first mix, panned fully left, and frame 12 just the second, at half gain on the right.
  out.Mix(source, 5.f / AudioClip::kSampleRate, 0.5f, 1.f);
  ASSERT_EQ(out.FrameCount(), 15u);
  EXPECT_NEAR(out.At(0, 0), 1.f, 1e-6f);
  EXPECT_NEAR(out.At(0, 1), 0.f, 1e-6f);
  EXPECT_NEAR(out.At(12, 0), 0.f, 1e-6f);
  EXPECT_NEAR(out.At(12, 1), 0.5f, 1e-6f);
}

TEST(SampleBuffer, LoopedMixWrapsWhatRunsPastTheEnd) {
  SampleBuffer source(1, 4);
  for (size_t i = 0; i < 4; ++i) source.At(i, 0) = static_cast<float>(i + 1);
  SampleBuffer loop(1, 6);
  // Written from frame 4 of 6, the values 1 and 2 fill the end, and 3 and 4 wrap round to frames 0
  // and 1.
  loop.MixLooped(source, 4);
  EXPECT_EQ(testing::Channel(loop, 0), (std::vector<float>{3.f, 4.f, 0.f, 0.f, 1.f, 2.f}));
}

TEST(SampleBuffer, ClipConversionRoundsAndNeverWraps) {
  SampleBuffer buffer(1, 4);
  buffer.At(0, 0) = 0.5f;
  buffer.At(1, 0) = -1.f;
  buffer.At(2, 0) = 1.7f;
  buffer.At(3, 0) = -3.f;
  const AudioClip clip = buffer.ToClip("levels");
  // 0.5 * 32767 = 16383.5 rounds up to 16384. Values beyond full scale are clamped to 32767 either
  // way, so -32768 does not occur even for -3.
  EXPECT_EQ(clip.Sample(0, 0), 16384);
  EXPECT_EQ(clip.Sample(1, 0), -32767);
  EXPECT_EQ(clip.Sample(2, 0), 32767);
  EXPECT_EQ(clip.Sample(3, 0), -32767);
}

}  // namespace
}  // namespace qv
