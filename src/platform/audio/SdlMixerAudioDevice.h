#pragma once
// Sound through SDL_mixer at 44.1 kHz stereo: music on a channel of its own, effects on a pool of
// channels (the oldest effect gives way when all are busy). Without a sound device it logs one
// warning and carries on as the null device. Have one at a time: they share SDL_mixer's output.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace qv {

class SdlMixerAudioDevice final : public AudioDevice {
 public:
  SdlMixerAudioDevice();
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // False when no device could be opened and sound goes nowhere.
  bool IsOpen() const { return open; }

  void PlayEffect(const AudioClip& clip, float volume = 1.f, float pitch = 1.f) override;
  bool IsPlayingEffect() const override;

  void PlayMusic(const AudioClip& clip, bool loop = true) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

  void SetMusicMuted(bool muted) override;
  bool IsMusicMuted() const override { return musicMuted; }
  void SetEffectsMuted(bool muted) override;
  bool AreEffectsMuted() const override { return effectsMuted; }

  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume; }
  void SetEffectsVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume; }
  bool PlaysAloud() const override { return true; }

 private:
  struct Channel;

  void Load(int channel, AudioClip clip, float volume);
  void ApplyVolume(int channel);

  bool open = false;
  bool audioStarted = false;
  NullAudioDevice fallback;
  std::vector<std::unique_ptr<Channel>> channels;  // 0 is the music's
  // Kept here: SDL_mixer stamps a pause with the tick count, so it reads a pause in the first
  // millisecond after start-up as none.
  bool musicPaused = false;
  bool musicMuted = false;
  bool effectsMuted = false;
  float musicVolume = 1.f;
  float effectsVolume = 1.f;
};

}  // namespace qv
