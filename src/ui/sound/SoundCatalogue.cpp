/*
 * Builds all the clips and finds them by number or name. Current builds one shared catalogue and,
 * if sound will be heard, has the music synthesised before returning it.
 */
#include "ui/sound/SoundCatalogue.h"

#include <future>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "ui/sound/EffectSynth.h"

namespace quorvix {

const SoundCatalogue& SoundCatalogue::Current() {
  // A local static is initialised once even when threads race; the others wait. The device is
  // therefore checked only on the first call.
  static const SoundCatalogue catalogue = [] {
    SoundCatalogue built = Build();
    const qv::AudioDevice* device = qv::AudioDevice::Current();
    if (device && device->PlaysAloud()) built.MakeMusicNow();
    return built;
  }();
  return catalogue;
}

SoundCatalogue SoundCatalogue::Build() {
  SoundCatalogue catalogue;
  for (int track = 0; track < kMusicTrackCount; ++track) catalogue.music[track] = MakeMusic(static_cast<MusicTrack>(track));
  for (int effect = 0; effect < kSoundFXCount; ++effect) {
    catalogue.effects[effect] = EffectSynth::Make(static_cast<SoundFX>(effect));
  }
  return catalogue;
}

void SoundCatalogue::MakeMusicNow() const {
  std::vector<std::future<void>> pending;
  for (const qv::AudioClip& clip : music) {
    // The async policy forces a separate thread; the default could defer the work until get.
    pending.push_back(std::async(std::launch::async, [&clip] { clip.Samples(); }));
  }
  // Waits for every loop and rethrows a worker's exception here.
  for (std::future<void>& made : pending) made.get();
}

// Effects are searched first; the returned pointer is valid only while this catalogue lives.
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
