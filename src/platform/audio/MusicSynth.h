#pragma once
// Builds the music loops: melody, chords, bass and drums written out as short pattern strings and
// played by the synthesiser. Each loop is stereo, whole bars long and seamless at its loop point:
// notes still ringing at the end carry on at the start.
#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicTrack.h"

namespace qv {

class MusicSynth {
 public:
  static AudioClip Make(MusicTrack track);
};

}  // namespace qv
