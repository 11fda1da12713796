#pragma once
// Builds the music loops: melody, chords, bass and drums written out as short pattern strings and
// played by the synthesiser. Each loop is stereo, whole bars long and seamless at its loop point:
// notes still ringing at the end carry on at the start.
#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicTrack.h"
#include "platform/audio/SampleBuffer.h"

namespace qv {

class MusicSynth {
 public:
  static AudioClip Make(MusicTrack track);

 private:
  struct Sheet;  // one loop written out

  static const Sheet& SheetOf(MusicTrack track);
  explicit MusicSynth(const Sheet& sheet);

  SampleBuffer Render();
  void AddDrums();
  void AddBass();
  void AddBacking();
  void AddArpeggio();
  void AddMelody();

  size_t FrameOfStep(int step) const;
  int ChordRoot(int bar) const;
  std::array<int, 3> ChordNotes(int bar) const;
  // Notes repeat throughout a loop, so each distinct one is synthesised once.
  template <typename Synthesise>
  const SampleBuffer& Note(int voice, int midiNote, int steps, Synthesise synthesise);
  void Hits(std::string_view pattern, char mark, const SampleBuffer& hit, float gain, float pan);

  const Sheet& sheet;
  std::vector<std::string_view> chords;
  float stepSeconds;
  int bars;
  SampleBuffer loop;
  std::map<std::tuple<int, int, int>, SampleBuffer> notes;
};

}  // namespace qv
