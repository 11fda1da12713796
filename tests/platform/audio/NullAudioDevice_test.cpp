/*
 * Exercises the audio device that makes no sound but keeps a record of what it was asked to play.
 * Time passes for it through Advance, so a test decides exactly when an effect or a piece of music
 * ends. Effects and music have separate mute switches and volumes, and music can also be paused.
 * The last test covers the process-wide current device, which starts out null and is owned by
 * AudioDevice once set.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace qv {
namespace {

// The vector's elements start at zero, so the clip is silent but has a real length, and length is
// what the device's timing depends on.
AudioClip Silence(const char* name, float seconds, int channels = 1) {
  return AudioClip(name, channels, std::vector<int16_t>(static_cast<size_t>(seconds * 44100) * channels));
}

TEST(NullAudioDevice, RecordsEffectsThatOverlap) {
  NullAudioDevice device;
  device.PlayEffect(Silence("Jump", 0.2f));
  device.PlayEffect(Silence("Win", 1.f), 0.5f, 2.f);
  ASSERT_EQ(device.PlayedEffects().size(), 2u);
  EXPECT_EQ(device.PlayedEffects()[0].clip, "Jump");
  EXPECT_EQ(device.PlayedEffects()[1].clip, "Win");
  EXPECT_EQ(device.PlayedEffects()[1].volume, 0.5f);
  EXPECT_EQ(device.PlayedEffects()[1].pitch, 2.f);
  EXPECT_TRUE(device.IsPlayingEffect());
}

TEST(NullAudioDevice, EffectsEndAfterTheirPitchedLength) {
  NullAudioDevice device;
  device.PlayEffect(Silence("Win", 1.f), 1.f, 2.f);
  device.PlayEffect(Silence("Jump", 0.2f));
  // Win at pitch 2 lasts 1 / 2 = 0.5 s and Jump 0.2 s. After 0.3 s Win alone is left, and after
  // 0.55 s both are over.
  device.Advance(0.3f);
  EXPECT_TRUE(device.IsPlayingEffect());
  device.Advance(0.25f);
  EXPECT_FALSE(device.IsPlayingEffect());
}

TEST(NullAudioDevice, MutedEffectsAreCutAndNewOnesDropped) {
  NullAudioDevice device;
  device.PlayEffect(Silence("Win", 1.f));
  device.SetEffectsMuted(true);
  EXPECT_TRUE(device.AreEffectsMuted());
  EXPECT_FALSE(device.IsPlayingEffect());
  device.PlayEffect(Silence("Jump", 1.f));
  EXPECT_FALSE(device.IsPlayingEffect());
  device.SetEffectsMuted(false);
  device.PlayEffect(Silence("Spin", 1.f));
  // Jump arrived while muted and left no record, so the list holds Win and Spin. Unmuting does not
  // bring back the effect that was cut.
  ASSERT_EQ(device.PlayedEffects().size(), 2u);
  EXPECT_EQ(device.PlayedEffects()[1].clip, "Spin");
}

TEST(NullAudioDevice, MusicPausesResumesAndStops) {
  NullAudioDevice device;
  EXPECT_FALSE(device.IsMusicPlaying());
  device.PlayMusic(Silence("MusicLobby", 2.f, 2));
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_TRUE(device.MusicLoops());
  device.PauseMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  EXPECT_TRUE(device.IsMusicPaused());
  EXPECT_EQ(device.MusicClip(), "MusicLobby");
  device.ResumeMusic();
  EXPECT_TRUE(device.IsMusicPlaying());
  device.StopMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
  EXPECT_EQ(device.MusicClip(), "");
  // Stopping forgets the clip, so a later resume has nothing to start again.
  device.ResumeMusic();
  EXPECT_FALSE(device.IsMusicPlaying());
}

TEST(NullAudioDevice, NewMusicReplacesTheOldAndLoopingMusicNeverRunsOut) {
  NullAudioDevice device;
  device.PlayMusic(Silence("MusicLobby", 2.f, 2));
  // The pause belongs to the old music: a new clip starts playing at once without a resume.
  device.PauseMusic();
  device.PlayMusic(Silence("MusicKnockOut", 2.f, 2));
  EXPECT_TRUE(device.IsMusicPlaying());
  // Sixty seconds is thirty passes of the 2 s clip, far past the point where a clip played once
  // would have ended.
  device.Advance(60.f);
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_EQ(device.PlayedMusic(), (std::vector<std::string>{"MusicLobby", "MusicKnockOut"}));
}

TEST(NullAudioDevice, MusicPlayedOnceEndsAfterItsLengthOfPlayingTime) {
  NullAudioDevice device;
  device.PlayMusic(Silence("MusicKnockOut", 2.f, 2), false);
  device.Advance(1.5f);
  device.PauseMusic();
  // Paused time must not count. The clip has played 1.5 s before the pause and still has 0.5 s
  // left after it, so the 0.6 s below takes it past its end at 2 s.
  device.Advance(10.f);
  device.ResumeMusic();
  EXPECT_TRUE(device.IsMusicPlaying());
  device.Advance(0.6f);
  EXPECT_FALSE(device.IsMusicPlaying());
}

TEST(NullAudioDevice, MutingMusicSilencesItWithoutPausing) {
  NullAudioDevice device;
  device.PlayMusic(Silence("MusicLobby", 2.f, 2));
  device.SetMusicMuted(true);
  EXPECT_TRUE(device.IsMusicMuted());
  EXPECT_TRUE(device.IsMusicPlaying());
  // Pause and mute are independent states: music paused while muted stays paused when the mute is
  // lifted.
  device.PauseMusic();
  device.SetMusicMuted(false);
  EXPECT_FALSE(device.IsMusicPlaying());
}

TEST(NullAudioDevice, VolumesStayBetweenSilentAndFull) {
  NullAudioDevice device;
  device.SetMusicVolume(0.25f);
  // Out-of-range volumes are clamped, not rejected: 3 becomes 1, and -1 further down becomes 0.
  device.SetEffectsVolume(3.f);
  EXPECT_EQ(device.MusicVolume(), 0.25f);
  EXPECT_EQ(device.EffectsVolume(), 1.f);
  device.SetMusicVolume(-1.f);
  EXPECT_EQ(device.MusicVolume(), 0.f);
}

TEST(NullAudioDevice, EmptyClipsPlayNothing) {
  NullAudioDevice device;
  device.PlayEffect(AudioClip());
  device.PlayMusic(AudioClip());
  // An empty clip is not even recorded as played, so the lists hold just the clips that had
  // something to play.
  EXPECT_TRUE(device.PlayedEffects().empty());
  EXPECT_TRUE(device.PlayedMusic().empty());
  EXPECT_FALSE(device.IsPlayingEffect());
  EXPECT_FALSE(device.IsMusicPlaying());
}

TEST(AudioDevice, NoDeviceUntilOneIsSet) {
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  auto device = std::make_unique<NullAudioDevice>();
  // Ownership moves into SetCurrent below, so the address is kept here to compare with afterwards.
  NullAudioDevice* raw = device.get();
  AudioDevice::SetCurrent(std::move(device));
  EXPECT_EQ(AudioDevice::Current(), raw);
  // Clears the global again, so that a later test in the same process finds no device.
  AudioDevice::SetCurrent(nullptr);
  EXPECT_EQ(AudioDevice::Current(), nullptr);
}

}  // namespace
}  // namespace qv
