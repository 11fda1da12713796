/*
 * Turns requests for effects and music into calls on the current audio device, with clips from two
 * tables that Initial fills. PlaySceneMusic maps a scene's kind to a track, and currentMusic
 * carries the choice between calls: a round's track is only picked there and starts with a later
 * PlayMusic(). Without a device nothing sounds and the queries answer false, but the choice of
 * track is still kept.
 */
#include "ui/AudioManager.h"

#include "maps/RoundRules.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "ui/sound/SoundCatalogue.h"

namespace quorvix {

QV_COMPONENT(AudioManager);

void AudioManager::Initial() {
  // A table that already holds clips is left as it is. Otherwise clips are added in enum order, so
  // that a clip's position equals its SoundFX value, the index PlaySoundFX and LengthOf use.
  if (SoundClips.empty()) {
    for (int index = 0; index < kSoundFXCount; ++index) {
      SoundClips.push_back(SoundCatalogue::Current().Effect(static_cast<SoundFX>(index)));
    }
  }
  if (MusicClips.empty()) {
    for (int index = 0; index < kMusicTrackCount; ++index) {
      MusicClips.push_back(SoundCatalogue::Current().Music(static_cast<MusicTrack>(index)));
    }
  }
}

void AudioManager::PlaySceneMusic(SceneType kind, int buildIndex) {
  qv::AudioDevice* device = qv::AudioDevice::Current();
  switch (kind) {
    case SceneType::Menu:
      PlayMusic(0);
      break;
    case SceneType::Loading:
      // Music already playing runs on through the loading scene instead of starting over.
      if (!device || !device->IsMusicPlaying()) PlayMusic(0);
      break;
    case SceneType::Ingame:
      // The round controller starts it at "GO!".
      PauseMusic();
      // Only stores the pick. A build index without rules leaves the earlier track chosen.
      if (const RoundRules* rules = RulesOfBuildIndex(buildIndex)) {
        const int pick = qv::Random::Range(0, static_cast<int>(rules->music.size()));
        currentMusic = static_cast<int>(rules->music[static_cast<size_t>(pick)]);
      }
      break;
    case SceneType::KnockOut:
      PlayMusic(3);
      break;
    case SceneType::Ending:
      PauseMusic();
      break;
  }
}

void AudioManager::PlaySoundFX(SoundFX soundFX, float pitch) {
  if (qv::AudioDevice* device = qv::AudioDevice::Current())
    device->PlayEffect(SoundClips.at(static_cast<size_t>(soundFX)), 1.f, pitch);
}

float AudioManager::LengthOf(SoundFX soundFX) const {
  return SoundClips.at(static_cast<size_t>(soundFX)).LengthSeconds();
}

bool AudioManager::IsPlayingFX() const {
  const qv::AudioDevice* device = qv::AudioDevice::Current();
  return device && device->IsPlayingEffect();
}

void AudioManager::PauseMusic() {
  if (qv::AudioDevice* device = qv::AudioDevice::Current()) device->PauseMusic();
}

void AudioManager::PlayMusic() { PlayMusic(currentMusic); }

void AudioManager::PlayMusic(int index) {
  // Set before the device is checked, so the choice holds without one, and UnMute after Mute
  // starts the same track again.
  currentMusic = index;
  if (qv::AudioDevice* device = qv::AudioDevice::Current())
    device->PlayMusic(MusicClips.at(static_cast<size_t>(index)));
}

bool AudioManager::CheckMute() const {
  const qv::AudioDevice* device = qv::AudioDevice::Current();
  return device && device->IsMusicMuted();
}

void AudioManager::SetMusicMuted(bool muted) {
  if (qv::AudioDevice* device = qv::AudioDevice::Current()) device->SetMusicMuted(muted);
}

void AudioManager::SetSoundFXMuted(bool muted) {
  if (qv::AudioDevice* device = qv::AudioDevice::Current()) device->SetEffectsMuted(muted);
}

}  // namespace quorvix
