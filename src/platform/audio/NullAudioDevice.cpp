/*
 * Models playback without sound: each effect becomes a countdown in seconds, and one-shot music
 * runs down the same way, both moving only in Advance. Stopping or muting leaves the histories of
 * what was played untouched.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace qv {

void NullAudioDevice::PlayEffect(const AudioClip& clip, float volume, float pitch) {
  if (effectsMuted || clip.Empty()) return;
  played.push_back({clip.Name(), volume, pitch});
  // A 2 s clip at pitch 2 counts down from 1 s; a pitch of zero or less keeps the clip's length.
  sounding.push_back(pitch > 0.f ? clip.LengthSeconds() / pitch : clip.LengthSeconds());
}

void NullAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  if (clip.Empty()) {
    StopMusic();
    return;
  }
  musicHistory.push_back(clip.Name());
  musicClip = clip.Name();
  musicLeft = clip.LengthSeconds();
  musicLoops = loop;
  musicRunning = true;
  musicPaused = false;
}

// With no music running the flag stays false.
void NullAudioDevice::PauseMusic() { musicPaused = musicRunning; }

void NullAudioDevice::ResumeMusic() { musicPaused = false; }

void NullAudioDevice::StopMusic() {
  musicClip.clear();
  musicRunning = false;
  musicPaused = false;
}

void NullAudioDevice::SetEffectsMuted(bool muted) {
  effectsMuted = muted;
  if (muted) sounding.clear();
}

void NullAudioDevice::SetMusicVolume(float volume) { musicVolume = std::clamp(volume, 0.f, 1.f); }

void NullAudioDevice::SetEffectsVolume(float volume) { effectsVolume = std::clamp(volume, 0.f, 1.f); }

void NullAudioDevice::Advance(float seconds) {
  for (float& left : sounding) left -= seconds;
  std::erase_if(sounding, [](float left) { return left <= 0.f; });
  // Paused music keeps its remaining time.
  if (IsMusicPlaying() && !musicLoops) {
    musicLeft -= seconds;
    if (musicLeft <= 0.f) StopMusic();
  }
}

}  // namespace qv
