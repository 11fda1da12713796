#pragma once
// The sound service: one-shot effects by SoundFX over the platform device's effect channel, and
// the music of each scene kind over its music channel. One instance for the process; the scene
// flow, which knows each scene's kind, hands it every scene it loads.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Singleton.h"
#include "ui/SceneType.h"
#include "ui/sound/SoundFX.h"

namespace quorvix {

class AudioManager : public qv::Singleton<AudioManager> {
 public:
  // Plays the clip once, over whatever effects are still sounding; pitch 2 plays it an octave up in
  // half the time.
  void PlaySoundFX(SoundFX soundFX, float pitch = 1.f);
  // Seconds the clip lasts at its own pitch.
  float LengthOf(SoundFX soundFX) const;
  bool IsPlayingFX() const;
  void PauseMusic();
  // Starts the chosen clip from its beginning.
  void PlayMusic();
  // Whether the music player is muted.
  bool CheckMute() const;
  void Mute() { PauseMusic(); }
  void UnMute() { PlayMusic(); }
  // The settings' switches for each player.
  void SetMusicMuted(bool muted);
  void SetSoundFXMuted(bool muted);
  // Picks the music of a scene just loaded; a round's waits for its start.
  void PlaySceneMusic(SceneType kind, int buildIndex);

  // Indexed by SoundFX; filled from the synthesised catalogue when left empty.
  std::vector<qv::AudioClip> SoundClips;
  // 0 lobby and matchmaking, 1 and 2 rounds, 3 knock-out screen, 4 and 5 two particular rounds.
  std::vector<qv::AudioClip> MusicClips;

 protected:
  void Initial() override;

 private:
  void PlayMusic(int index);

  int currentMusic = 0;  // the clip PlayMusic starts, an index into MusicClips
};

}  // namespace quorvix
