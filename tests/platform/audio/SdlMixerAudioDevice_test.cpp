// The SDL_mixer device on SDL's dummy driver (no sound card needed) and with no driver at all.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

AudioClip SquareWave(const char* name, float seconds, int channels = 1) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100) * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Dividing by channels turns the sample index into a frame index, so both sides of a stereo
    // clip get the same wave. Fifty frames high and fifty low make a period of 100 frames, or 441
    // Hz.
    samples[i] = static_cast<int16_t>((i / channels) % 100 < 50 ? 3000 : -3000);
  }
  return AudioClip(name, channels, std::move(samples));
}

// Collects the warnings logged during its lifetime. The sink holds a pointer to this object, so
// the destructor has to replace it before lines goes away.
class Warnings {
 public:
  Warnings() {
    log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) lines.emplace_back(line);
    });
  }
  ~Warnings() { log::SetSink({}); }
  std::vector<std::string> lines;
};

class SdlMixerDummyDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when audio is opened, so the variable must be set before the
    // device is constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = std::make_unique<SdlMixerAudioDevice>();
    if (!device->IsOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
  }
  // GoogleTest runs this after a skipped SetUp too, so the variable does not leak into the next
  // test.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  std::unique_ptr<SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerDummyDriver, EffectsOverlapBeyondTheChannelPool) {
  const AudioClip clip = SquareWave("Confetti", 2.f);
  // Pitches run from 0.5 to 2.45, so even the shortest copy lasts 2 / 2.45, about 0.8 s, and the
  // forty effects overlap.
  for (int i = 0; i < 40; ++i) device->PlayEffect(clip, 0.5f, 0.5f + 0.05f * i);
  EXPECT_TRUE(device->IsPlayingEffect());
}

TEST_F(SdlMixerDummyDriver, MutingEffectsCutsThemAndDropsNewOnes) {
  device->PlayEffect(SquareWave("Win", 2.f));
  device->SetEffectsMuted(true);
  EXPECT_FALSE(device->IsPlayingEffect());
  device->PlayEffect(SquareWave("Win", 2.f));
  EXPECT_FALSE(device->IsPlayingEffect());
  device->SetEffectsMuted(false);
  device->PlayEffect(SquareWave("Win", 2.f));
  EXPECT_TRUE(device->IsPlayingEffect());
}

TEST_F(SdlMixerDummyDriver, MusicPausesResumesStopsAndKeepsPlayingWhenMuted) {
  device->PlayMusic(SquareWave("MusicLobby", 1.f, 2));
  EXPECT_TRUE(device->IsMusicPlaying());
  // Music takes a mixer channel as well, but it must not be reported as an effect.
  EXPECT_FALSE(device->IsPlayingEffect());
  device->SetMusicMuted(true);
  EXPECT_TRUE(device->IsMusicPlaying());
  device->PauseMusic();
  EXPECT_FALSE(device->IsMusicPlaying());
  device->ResumeMusic();
  EXPECT_TRUE(device->IsMusicPlaying());
  device->StopMusic();
  EXPECT_FALSE(device->IsMusicPlaying());
}

// What reaches the mixer, read back from it: music plays on its first channel.
TEST_F(SdlMixerDummyDriver, MutedMusicIsSilentAtTheMixerAndComesBackAtItsVolume) {
  device->SetMusicVolume(0.5f);
  device->SetMusicMuted(true);
  // The music starts while already muted, so the mute has to be applied on starting and not just
  // when the switch is flipped.
  device->PlayMusic(SquareWave("MusicLobby", 1.f, 2));
  // A volume of -1 makes Mix_Volume report the channel's level without changing it.
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  // A volume set during the mute is remembered but not heard. Once unmuted it gives 0.75 of
  // SDL_mixer's maximum of 128, which is 96.
  device->SetMusicVolume(0.75f);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  device->SetMusicMuted(false);
  EXPECT_EQ(Mix_Volume(0, -1), 96);
}

TEST_F(SdlMixerDummyDriver, ClipsMayGoOutOfScopeWhilePlaying) {
  // These clips are temporaries, destroyed at the end of each statement while the mixer still has
  // samples to play, so the device must keep the sample data alive itself.
  device->PlayMusic(SquareWave("MusicLobby", 1.f, 2));
  device->PlayEffect(SquareWave("Jump", 1.f), 1.f, 1.5f);
  device->SetEffectsVolume(0.3f);
  device->SetMusicVolume(0.7f);
  EXPECT_TRUE(device->IsMusicPlaying());
  EXPECT_TRUE(device->IsPlayingEffect());
  EXPECT_EQ(device->EffectsVolume(), 0.3f);
}

TEST(SdlMixerAudioDevice, WithoutASoundDeviceWarnsOnceAndCarriesOnSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Declared before the device so that it catches a warning from the constructor and outlives the
  // device, since locals are destroyed in reverse order.
  Warnings warnings;
  SdlMixerAudioDevice device;
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(device.IsOpen());
  device.PlayEffect(SquareWave("Jump", 0.5f));
  device.PlayMusic(SquareWave("MusicLobby", 1.f, 2));
  device.SetMusicMuted(true);
  // Playback state is still tracked without an open device, so callers get the same answers as
  // with sound.
  EXPECT_TRUE(device.IsPlayingEffect());
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_TRUE(device.IsMusicMuted());
  device.PauseMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  // One warning covers the failed opening and all the calls after it. ASSERT is needed because the
  // next line indexes the list.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("no sound device"), std::string::npos);
}

}  // namespace
}  // namespace qv
