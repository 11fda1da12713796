#include "ui/sound/SoundCatalogue.h"

#include <future>
#include <vector>

#include "ui/sound/EffectSynth.h"

namespace quorvix {

const SoundCatalogue& SoundCatalogue::Current() {
  static const SoundCatalogue catalogue = Build();
  return catalogue;
}

SoundCatalogue SoundCatalogue::Build() {
  std::vector<std::future<qv::AudioClip>> pending;
  for (int track = 0; track < kMusicTrackCount; ++track) {
    pending.push_back(std::async(std::launch::async, MakeMusic, static_cast<MusicTrack>(track)));
  }
  SoundCatalogue catalogue;
  for (int effect = 0; effect < kSoundFXCount; ++effect) {
    catalogue.effects[effect] = EffectSynth::Make(static_cast<SoundFX>(effect));
  }
  for (int track = 0; track < kMusicTrackCount; ++track) catalogue.music[track] = pending[track].get();
  return catalogue;
}

const qv::AudioClip* SoundCatalogue::Find(std::string_view name) const {
  for (const qv::AudioClip& clip : effects) {
    if (clip.Name() == name) return &clip;
  }
  for (const qv::AudioClip& clip : music) {
    if (clip.Name() == name) return &clip;
  }
  return nullptr;
}

}  // namespace quorvix
