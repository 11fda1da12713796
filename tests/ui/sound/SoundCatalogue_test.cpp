// The synthesised clips, measured: length, level, clean ends, loops that join up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/audio/SignalMeasures.h"
#include "ui/sound/EffectSynth.h"
#include "ui/sound/SoundCatalogue.h"

namespace quorvix {
namespace {

using qv::AudioClip;

// ctest runs every test in a process of its own, so each builds only the clips it measures.
const SoundCatalogue& Catalogue() {
  static const SoundCatalogue catalogue = SoundCatalogue::Build();
  return catalogue;
}

// Makes each effect on first request and keeps it. try_emplace puts in an empty clip and reports
// whether it was new, so the synthesis runs once per effect. A std::map does not move its entries
// when others are added, so the returned reference stays valid.
const AudioClip& EffectOf(SoundFX effect) {
  static std::map<SoundFX, AudioClip> clips;
  auto [entry, inserted] = clips.try_emplace(effect);
  if (inserted) entry->second = EffectSynth::Make(effect);
  return entry->second;
}

// Same caching as for the effects, which matters here because several tests measure each track.
const AudioClip& MusicOf(MusicTrack track) {
  static std::map<MusicTrack, AudioClip> clips;
  auto [entry, inserted] = clips.try_emplace(track);
  if (inserted) entry->second = MakeMusic(track);
  return entry->second;
}

// Near-silent to the ear: -50 dBFS.
constexpr int kQuiet = 100;

// The name serves as the expected clip name, the catalogue key and the test's suffix, so it may
// hold only characters that GoogleTest accepts in test names. Both length limits are inclusive.
struct EffectCase {
  SoundFX effect;
  const char* name;
  float minSeconds;
  float maxSeconds;
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

// Rows must follow the order of the SoundFX enum, one for each value; the last test compares each
// index with its enum value.
const EffectCase kEffects[] = {
    {SoundFX::ClickSound, "ClickSound", 0.05f, 0.3f},
    {SoundFX::CountDown, "CountDown", 3.2f, 4.f},
    {SoundFX::LevelUp, "LevelUp", 0.5f, 1.5f},
    {SoundFX::Win, "Win", 1.f, 3.f},
    {SoundFX::Lose, "Lose", 1.f, 3.f},
    {SoundFX::Jump, "Jump", 0.1f, 0.4f},
    {SoundFX::Confetti, "Confetti", 0.4f, 1.5f},
    {SoundFX::GoldCount, "GoldCount", 0.4f, 1.5f},
    {SoundFX::WaterSplash, "WaterSplash", 0.3f, 1.5f},
    {SoundFX::Disappear, "Disappear", 0.4f, 1.5f},
    {SoundFX::MemoryNextLevel, "MemoryNextLevel", 0.6f, 2.f},
    {SoundFX::Spin, "Spin", 2.f, 4.5f},
    {SoundFX::ColectStar, "ColectStar", 0.3f, 1.2f},
    {SoundFX::MeteorExplosion, "MeteorExplosion", 0.8f, 2.5f},
    {SoundFX::Scored, "Scored", 1.5f, 3.f},
    {SoundFX::PurchasedItem, "PurchasedItem", 0.6f, 2.f},
};

class EffectClip : public ::testing::TestWithParam<EffectCase> {
 protected:
  const AudioClip& Clip() const { return EffectOf(GetParam().effect); }
};

TEST_P(EffectClip, IsANamedMonoClipOfItsLength) {
  EXPECT_EQ(Clip().Name(), GetParam().name);
  EXPECT_EQ(SoundFXName(GetParam().effect), GetParam().name);
  EXPECT_EQ(Clip().Channels(), 1);
  EXPECT_GE(Clip().LengthSeconds(), GetParam().minSeconds);
  EXPECT_LE(Clip().LengthSeconds(), GetParam().maxSeconds);
}

TEST_P(EffectClip, IsLoudWithoutClipping) {
  EXPECT_LT(Clip().Peak(), 32767);
  // 26000 is about 79% of 16-bit full scale, so the clip has to use most of the range while
  // staying under the top value.
  EXPECT_GT(Clip().Peak(), 26000);
  // A single spike could satisfy the peak check alone; the RMS asks for sound across the clip.
  EXPECT_GT(qv::testing::Rms(qv::testing::Channel(Clip(), 0)), 0.02f);
}

TEST_P(EffectClip, StartsAndEndsWithoutAClick) {
  const std::span<const int16_t> samples = Clip().Samples();
  // Playback starts from and returns to silence, so a large first or last sample would be a sudden
  // jump, heard as a click.
  EXPECT_LE(std::abs(samples.front()), kQuiet);
  EXPECT_LE(std::abs(samples.back()), kQuiet);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectClip, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// The game plays the countdown once, as "3" appears: it has to beep for 3, 2 and 1 a second
// apart and sound "GO!" a second after that.
TEST(SoundCatalogue, CountdownBeepsOncePerSecondForThreeTwoOneAndGo) {
  const std::vector<float> samples = qv::testing::Channel(EffectOf(SoundFX::CountDown), 0);
  for (float beat : {0.f, 1.f, 2.f}) {
    EXPECT_GT(qv::testing::RmsBetween(samples, beat, beat + 0.1f), 0.1f) << beat;
    // For the beat at 1 s the quiet window is 1.4 to 1.95 s. It stops 0.05 s short of the next
    // beat, so that beep's start cannot leak into it.
    EXPECT_LT(qv::testing::RmsBetween(samples, beat + 0.4f, beat + 0.95f), 0.005f) << beat;
  }
  EXPECT_GT(qv::testing::RmsBetween(samples, 3.f, 3.1f), 0.1f);
  // "GO!" is held longer than the numbers.
  EXPECT_GT(qv::testing::RmsBetween(samples, 3.3f, 3.4f), 0.05f);
}

TEST(SoundCatalogue, EffectsComeOutTheSameEveryTime) {
  // Made afresh and compared with the cached clip sample by sample, so any randomness in the
  // synthesis has to repeat exactly.
  const AudioClip again = EffectSynth::Make(SoundFX::Confetti);
  EXPECT_TRUE(std::ranges::equal(again.Samples(), EffectOf(SoundFX::Confetti).Samples()));
}

struct MusicCase {
  MusicTrack track;
  const char* name;
  float bpm;
  int bars;
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

// As with the effects, rows must follow the order of the MusicTrack enum.
const MusicCase kMusic[] = {
    {MusicTrack::Lobby, "MusicLobby", 120.f, 8},       {MusicTrack::RoundA, "MusicRoundA", 132.f, 8},
    {MusicTrack::RoundB, "MusicRoundB", 136.f, 8},     {MusicTrack::KnockOut, "MusicKnockOut", 124.f, 8},
    {MusicTrack::Planet, "MusicPlanet", 128.f, 8},     {MusicTrack::BlockParty, "MusicBlockParty", 140.f, 8},
};

class MusicClip : public ::testing::TestWithParam<MusicCase> {
 protected:
  const AudioClip& Clip() const { return MusicOf(GetParam().track); }
};

TEST_P(MusicClip, IsStereoAndWholeBarsLong) {
  EXPECT_EQ(Clip().Name(), GetParam().name);
  EXPECT_EQ(Clip().Channels(), 2);
  // Four beats to a bar: the lobby track at 120 bpm lasts 8 * 4 * 60 / 120 = 16 s. Other tempos
  // give fractions, such as about 14.55 s at 132 bpm, so the length is rounded to the nearest
  // frame.
  const float seconds = GetParam().bars * 4 * 60.f / GetParam().bpm;
  EXPECT_EQ(Clip().FrameCount(), static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)));
}

TEST_P(MusicClip, SitsBelowFullScaleButIsNeverQuiet) {
  EXPECT_LT(Clip().Peak(), 32767);
  for (int channel = 0; channel < 2; ++channel) {
    const std::vector<float> samples = qv::testing::Channel(Clip(), channel);
    EXPECT_GT(qv::testing::Rms(samples), 0.05f) << channel;
    // Every bar has something in it.
    const float bar = 4 * 60.f / GetParam().bpm;
    for (int i = 0; i < GetParam().bars; ++i) {
      // The limit for one bar is lower than the 0.05 for the whole track, so a softer bar passes
      // but a silent one does not. At 120 bpm each window is 2 s long.
      EXPECT_GT(qv::testing::RmsBetween(samples, i * bar, (i + 1) * bar), 0.03f) << "bar " << i;
    }
  }
}

// Looping jumps from the last frame to the first; that step must be no bigger than the steps the
// music takes anyway, or there is a click on every pass.
TEST_P(MusicClip, JoinsUpAtTheLoopPoint) {
  // Each channel is checked alone, since a jump on one side would be heard even if the other
  // joined up.
  for (int channel = 0; channel < 2; ++channel) {
    const std::vector<float> samples = qv::testing::Channel(Clip(), channel);
    std::vector<float> steps;
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    // Puts the 99th percentile step in its sorted place without sorting the rest; with 1000 steps
    // that is index 990. Using it rather than the largest step keeps one unusual jump in the music
    // from loosening the limit.
    std::ranges::nth_element(steps, steps.begin() + steps.size() * 99 / 100);
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(samples.front() - samples.back()), typicalLargeStep) << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicClip, ::testing::ValuesIn(kMusic),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundCatalogue, HasEveryEffectAndMusicLoopUnderItsName) {
  // The sizes are asserted before the loops, because those index the tables by enum count and
  // would run past the end of a short one.
  ASSERT_EQ(std::size(kEffects), static_cast<size_t>(kSoundFXCount));
  for (int i = 0; i < kSoundFXCount; ++i) EXPECT_EQ(kEffects[i].effect, static_cast<SoundFX>(i));
  ASSERT_EQ(std::size(kMusic), static_cast<size_t>(kMusicTrackCount));
  for (int i = 0; i < kMusicTrackCount; ++i) EXPECT_EQ(kMusic[i].track, static_cast<MusicTrack>(i));
  for (const EffectCase& effect : kEffects) {
    ASSERT_NE(Catalogue().Find(effect.name), nullptr) << effect.name;
    // Compares addresses, so looking up by name and by enum value must reach the same stored clip,
    // not equal copies.
    EXPECT_EQ(Catalogue().Find(effect.name), &Catalogue().Effect(effect.effect));
    // The other tests measure clips made one at a time; this ties those results to the clips the
    // catalogue holds.
    EXPECT_TRUE(std::ranges::equal(Catalogue().Effect(effect.effect).Samples(), EffectOf(effect.effect).Samples()))
        << effect.name;
  }
  for (const MusicCase& music : kMusic) {
    ASSERT_NE(Catalogue().Find(music.name), nullptr) << music.name;
    EXPECT_EQ(Catalogue().Find(music.name), &Catalogue().Music(music.track));
  }
  // An unknown name gives null rather than some default clip, so callers have to check the result.
  EXPECT_EQ(Catalogue().Find("Boing"), nullptr);
}

}  // namespace
}  // namespace quorvix
