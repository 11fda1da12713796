#pragma once
// Plays nothing and remembers what it was asked to play: for headless runs and tests. It keeps
// no clock of its own; Advance moves its time on, so effects end and one-shot music runs out.
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace qv {

class NullAudioDevice final : public AudioDevice {
 public:
  struct PlayedEffect {
    std::string clip;
    float volume;
    float pitch;
  };

  void PlayEffect(const AudioClip& clip, float volume = 1.f, float pitch = 1.f) override;
  bool IsPlayingEffect() const override { return !sounding.empty(); }

  void PlayMusic(const AudioClip& clip, bool loop = true) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return musicRunning && !musicPaused; }

  void SetMusicMuted(bool muted) override { musicMuted = muted; }
  bool IsMusicMuted() const override { return musicMuted; }
  void SetEffectsMuted(bool muted) override;
  bool AreEffectsMuted() const override { return effectsMuted; }

  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume; }
  void SetEffectsVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume; }

  bool PlaysAloud() const override { return false; }

  void Advance(float seconds);

  // Effects in the order they were played; those dropped while muted are not among them.
  const std::vector<PlayedEffect>& PlayedEffects() const { return played; }
  // Music clips in the order they were started.
  const std::vector<std::string>& PlayedMusic() const { return musicHistory; }
  // The music now loaded (playing or paused), empty when none.
  const std::string& MusicClip() const { return musicClip; }
  bool MusicLoops() const { return musicLoops; }
  bool IsMusicPaused() const { return musicRunning && musicPaused; }

 private:
  std::vector<PlayedEffect> played;
  std::vector<float> sounding;  // seconds left of each effect still playing
  std::vector<std::string> musicHistory;
  std::string musicClip;
  float musicLeft = 0.f;
  bool musicLoops = false;
  bool musicRunning = false;
  bool musicPaused = false;
  bool musicMuted = false;
  bool effectsMuted = false;
  float musicVolume = 1.f;
  float effectsVolume = 1.f;
};

}  // namespace qv
