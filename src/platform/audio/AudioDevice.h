#pragma once
// Where sounds go: one-shot effects that overlap each other, and one music clip at a time.
// Muting is apart from pausing: muted music keeps its place and is silent, muted effects are cut
// and new ones dropped. Volumes run from 0 to 1. A clip may be dropped by the caller once played;
// the device keeps what it is playing.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace qv {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // pitch resamples the clip: 2 plays it an octave higher in half the time.
  virtual void PlayEffect(const AudioClip& clip, float volume = 1.f, float pitch = 1.f) = 0;
  virtual bool IsPlayingEffect() const = 0;

  // Replaces whatever music was playing, from the clip's start.
  virtual void PlayMusic(const AudioClip& clip, bool loop = true) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic() = 0;
  // True while music runs, muted or not; false when paused, stopped or ended.
  virtual bool IsMusicPlaying() const = 0;

  virtual void SetMusicMuted(bool muted) = 0;
  virtual bool IsMusicMuted() const = 0;
  virtual void SetEffectsMuted(bool muted) = 0;
  virtual bool AreEffectsMuted() const = 0;

  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  virtual float EffectsVolume() const = 0;

  // Whether played clips are heard, their samples read; a device that only keeps account of what
  // plays reads their names and lengths alone.
  virtual bool PlaysAloud() const = 0;

  // The process-wide device: null until the app sets one. SetCurrent destroys the previous one.
  static AudioDevice* Current();
  static void SetCurrent(std::unique_ptr<AudioDevice> device);
};

}  // namespace qv
