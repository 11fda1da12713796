#pragma once
// Every clip the game plays: the sixteen effects, synthesised when the catalogue is built (at
// start-up), and the six music loops, synthesised when first read, in the game's numbering.
#include <array>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "ui/sound/MusicTrack.h"
#include "ui/sound/SoundFX.h"

namespace quorvix {

class SoundCatalogue {
 public:
  static SoundCatalogue Build();
  // The process-wide catalogue, built on first use; with a device that plays aloud, its music is
  // made at once, so that no scene waits for its loop.
  static const SoundCatalogue& Current();
  // Makes every music loop now, side by side on worker threads.
  void MakeMusicNow() const;

  const qv::AudioClip& Effect(SoundFX effect) const { return effects.at(static_cast<size_t>(effect)); }
  const qv::AudioClip& Music(MusicTrack track) const { return music.at(static_cast<size_t>(track)); }
  // The clip with this name, or null.
  const qv::AudioClip* Find(std::string_view name) const;

 private:
  std::array<qv::AudioClip, kSoundFXCount> effects;
  std::array<qv::AudioClip, kMusicTrackCount> music;
};

}  // namespace quorvix
