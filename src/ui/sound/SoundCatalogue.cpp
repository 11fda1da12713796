#include "platform/audio/SoundCatalogue.h"

#include <future>
#include <vector>

#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"

namespace qv {

const SoundCatalogue& SoundCatalogue::Current() {
  static const SoundCatalogue catalogue = Build();
  return catalogue;
}

SoundCatalogue SoundCatalogue::Build() {
  std::vector<std::future<AudioClip>> pending;
  for (int track = 0; track < kMusicTrackCount; ++track) {
    pending.push_back(std::async(std::launch::async, MusicSynth::Make, static_cast<MusicTrack>(track)));
  }
  SoundCatalogue catalogue;
  for (int effect = 0; effect < kSoundEffectCount; ++effect) {
    catalogue.effects[effect] = EffectSynth::Make(static_cast<SoundEffect>(effect));
  }
  for (int track = 0; track < kMusicTrackCount; ++track) catalogue.music[track] = pending[track].get();
  return catalogue;
}

const AudioClip* SoundCatalogue::Find(std::string_view name) const {
  for (const AudioClip& clip : effects) {
    if (clip.Name() == name) return &clip;
  }
  for (const AudioClip& clip : music) {
    if (clip.Name() == name) return &clip;
  }
  return nullptr;
}

}  // namespace qv
