#pragma once
// Plays a music sheet: melody, chords, bass and drums written out as short pattern strings. Each
// loop is stereo, whole bars long and seamless at its loop point: notes still ringing at the end
// carry on at the start.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SampleBuffer.h"

namespace qv {

// Patterns: chords name one scale degree per bar. The melody has one token per eighth note: a
// scale degree (1 the tonic, 8 an octave up), "-" holding the note before, "." a rest. Bass,
// stabs and drums have sixteen steps per bar, repeated every bar; the bass plays 'r' the chord's
// root, 'o' its octave, 'f' its fifth; drums 'x' a hit, 'o' an open hi-hat.
struct MusicSheet {
  enum class Lead { Pluck, Bell, Square, Saw, Triangle };
  enum class Backing { Pad, Stabs };
  enum class Backbeat { Rim, Snare, Clap };

  float bpm;
  int tonic;  // MIDI note of scale degree 1 in the melody
  Lead lead;
  Backing backing;
  Backbeat backbeat;
  bool arpeggio;
  std::string_view chords;
  std::string_view melody;
  std::string_view bass;
  std::string_view stabs;
  std::string_view kick;
  std::string_view snare;
  std::string_view hat;
};

class MusicSynth {
 public:
  // The loop is rendered when its samples are first read (see AudioClip); the sheet must outlive
  // the clip.
  static AudioClip MakeLoop(const MusicSheet& sheet, std::string name);

 private:
  explicit MusicSynth(const MusicSheet& sheet);
  static size_t LoopFrames(const MusicSheet& sheet);  // whole bars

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

  const MusicSheet& sheet;
  std::vector<std::string_view> chords;
  float stepSeconds;
  int bars;
  SampleBuffer loop;
  std::map<std::tuple<int, int, int>, SampleBuffer> notes;
};

}  // namespace qv
