/*
 * Turns a sheet's pattern strings into one stereo loop. MakeLoop gives the clip its length at once
 * and a renderer for later; the renderer builds a temporary synth whose parts add themselves to a
 * shared loop buffer, which is then levelled and moved out, so a synth renders only once.
 * Positions are counted in sixteenth steps, sixteen to a bar, and FrameOfStep turns them into
 * frames. Tuned parts fetch their notes from a cache keyed by voice number, and MixLooped wraps
 * what rings past the end back to the start.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/audio/Bell.h"
#include "platform/audio/PluckedString.h"
#include "platform/audio/Tone.h"

namespace qv {
namespace {

using Mode = Filter::Mode;
using Lead = MusicSheet::Lead;
using Backing = MusicSheet::Backing;
using Backbeat = MusicSheet::Backbeat;

constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11};

// MIDI note of a scale degree counted from the tonic (1 = tonic, 8 = its octave, 0 and below go down).
int DegreeNote(int tonic, int degree) {
  const int index = degree - 1;
  // Integer division rounds towards zero, so negative indices need their own formula to round
  // down. Degree 0 has index -1, octave -1 and scale entry 6, giving tonic - 12 + 11, a semitone
  // under the tonic; degree 10 has index 9, octave 1 and entry 2, giving tonic + 16.
  const int octave = index >= 0 ? index / 7 : -((6 - index) / 7);
  return tonic + 12 * octave + kMajorScale[index - 7 * octave];
}

// Splits at spaces and bar lines.
std::vector<std::string_view> Tokens(std::string_view text) {
  // The tokens are views into text, so its characters must outlive them.
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (at < text.size()) {
    // A last token with no separator after it runs to the end of the text. Neighbouring separators
    // give end == at and so add no empty token.
    const size_t end = std::min(text.find_first_of(" |", at), text.size());
    if (end > at) tokens.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

// Steps a note at `step` lasts: itself and the holds that follow it.
template <typename IsHold>
int NoteSteps(size_t count, size_t step, IsHold isHold) {
  // The count is tested before isHold, which is therefore never asked about an index past the end.
  // For "5 - - ." the note at 0 gives 3.
  int steps = 1;
  while (step + steps < count && isHold(step + steps)) ++steps;
  return steps;
}

}  // namespace


AudioClip MusicSynth::MakeLoop(const MusicSheet& sheet, std::string name) {
  // The clip's length is stated before anything is rendered, so it must come from the same
  // LoopFrames that sizes the synth's buffer.
  return AudioClip(std::move(name), 2, LoopFrames(sheet), [&sheet] { return MusicSynth(sheet).Render().ToSamples(); });
}

// bars is taken from chords, which works because chords is declared, and so initialised, before
// it.
MusicSynth::MusicSynth(const MusicSheet& sheet)
    : sheet(sheet), chords(Tokens(sheet.chords)), stepSeconds(60.f / sheet.bpm / 4.f),
      bars(static_cast<int>(chords.size())), loop(2, LoopFrames(sheet)) {}

size_t MusicSynth::LoopFrames(const MusicSheet& sheet) {
  // A beat is a quarter note, so 60 / bpm / 4 is a sixteenth. Four chords at 120 bpm make 64 steps
  // of 0.125 s, a loop of 8 s.
  return SampleBuffer::FramesOf(static_cast<float>(Tokens(sheet.chords).size()) * 16 * (60.f / sheet.bpm / 4.f));
}

SampleBuffer MusicSynth::Render() {
  AddDrums();
  AddBass();
  AddBacking();
  if (sheet.arpeggio) AddArpeggio();
  AddMelody();
  loop.Normalize(0.6f);  // music sits under the effects
  // A member is not moved out by a plain return, and the move leaves the synth without its loop.
  return std::move(loop);
}

// Each step is rounded from the loop's start, so rounding errors do not add up. At 120 bpm and
// 44.1 kHz step 1 falls on frame 5513 (5512.5 rounded) and step 2 on 11025, not 11026.
size_t MusicSynth::FrameOfStep(int step) const { return SampleBuffer::FramesOf(step * stepSeconds); }

// Needs at least one chord, which holds for callers that loop while bar < bars. A token that does
// not start with a number makes stoi throw.
int MusicSynth::ChordRoot(int bar) const { return std::stoi(std::string(chords[bar % bars])); }

// The chord's three notes, folded into one octave from G3 so chord changes move little.
std::array<int, 3> MusicSynth::ChordNotes(int bar) const {
  std::array<int, 3> notes{};
  for (int i = 0; i < 3; ++i) {
    // Every other scale degree from the root makes the triad. With tonic 60 and chord 5 the notes
    // 67, 71, 74 fold to 55, 59, 62. Folding can put the root above the others, so the index tells
    // the chord tone, not its height.
    int note = DegreeNote(sheet.tonic, ChordRoot(bar) + 2 * i);
    while (note < 55) note += 12;
    while (note >= 67) note -= 12;
    notes[i] = note;
  }
  return notes;
}

template <typename Synthesise>
const SampleBuffer& MusicSynth::Note(int voice, int midiNote, int steps, Synthesise synthesise) {
  // The key leaves out the synthesise function, so a voice number must belong to a single
  // renderer. The empty buffer is only a placeholder until a new note is rendered, and references
  // stay valid because a map does not move its entries as it grows.
  auto [entry, inserted] = notes.try_emplace({voice, midiNote, steps}, 1, 0);
  if (inserted) entry->second = synthesise(Tone::NoteHz(static_cast<float>(midiNote)), steps * stepSeconds);
  return entry->second;
}

void MusicSynth::Hits(std::string_view pattern, char mark, const SampleBuffer& hit, float gain, float pan) {
  for (int bar = 0; bar < bars; ++bar) {
    for (int step = 0; step < 16; ++step) {
      // The pattern needs at least sixteen characters, as the index is not checked; the same
      // sixteen serve each bar.
      if (pattern[step] == mark) loop.MixLooped(hit, FrameOfStep(bar * 16 + step), gain, pan);
    }
  }
}

void MusicSynth::AddDrums() {
  // With no sustain the level has fallen to about 0.59 when the hold ends at 0.03 s, and the
  // release takes it from there to silence.
  SampleBuffer kick = Tone{.startHz = 160.f, .endHz = 42.f, .held = 0.03f,
                           .envelope = {0.001f, 0.22f, 0.f, 0.15f}}.Render();
  kick.Mix(Tone{.waveform = Waveform::Noise, .held = 0.002f, .envelope = {0.0005f, 0.004f, 0.f, 0.004f},
                .gain = 0.3f, .filter = Mode::LowPass, .cutoffHz = 4000.f}
               .Render(),
           0.f);
  Hits(sheet.kick, 'x', kick, sheet.backbeat == Backbeat::Rim ? 0.5f : 0.75f, 0.f);

  SampleBuffer backbeat(1, 0);
  const Tone noise{.waveform = Waveform::Noise, .held = 0.01f, .envelope = {0.001f, 0.12f, 0.f, 0.12f},
                   .filter = Mode::BandPass, .cutoffHz = 1800.f, .resonance = 0.7f, .seed = 29};
  switch (sheet.backbeat) {
    case Backbeat::Rim:
      backbeat.Mix(Tone{.waveform = Waveform::Triangle, .startHz = 800.f, .held = 0.005f,
                        .envelope = {0.0005f, 0.03f, 0.f, 0.03f}}
                       .Render(),
                   0.f);
      backbeat.Mix(Tone{.waveform = Waveform::Noise, .held = 0.003f, .envelope = {0.0005f, 0.02f, 0.f, 0.02f},
                        .gain = 1.f, .filter = Mode::BandPass, .cutoffHz = 3000.f, .resonance = 2.f}
                       .Render(),
                   0.f);
      Hits(sheet.snare, 'x', backbeat, 0.25f, -0.2f);
      break;
    case Backbeat::Snare:
      backbeat.Mix(noise.Render(), 0.f);
      backbeat.Mix(Tone{.waveform = Waveform::Triangle, .startHz = 200.f, .endHz = 160.f, .held = 0.01f,
                        .envelope = {0.001f, 0.06f, 0.f, 0.05f}, .gain = 0.6f}
                       .Render(),
                   0.f);
      Hits(sheet.snare, 'x', backbeat, 0.45f, -0.1f);
      break;
    case Backbeat::Clap:
      // A clap is a few hands a hair apart.
      for (int hand = 0; hand < 3; ++hand) {
        Tone slap = noise;
        slap.held = 0.002f;
        slap.envelope = {0.0005f, 0.01f, 0.f, 0.01f};
        slap.cutoffHz = 1400.f;
        // Separate seeds give each hand its own noise instead of three copies of one burst.
        slap.seed = 31 + hand;
        backbeat.Mix(slap.Render(), 0.011f * hand);
      }
      // The hands start at 0, 11 and 22 ms, and the longer noise follows at 33 ms as the clap's
      // tail.
      backbeat.Mix(noise.Render(), 0.033f, 0.6f);
      Hits(sheet.snare, 'x', backbeat, 0.45f, 0.1f);
      break;
  }

  const Tone closed{.waveform = Waveform::Noise, .held = 0.002f, .envelope = {0.0005f, 0.03f, 0.f, 0.03f},
                    .filter = Mode::HighPass, .cutoffHz = 7000.f, .seed = 37};
  Tone open = closed;
  open.held = 0.05f;
  open.envelope = {0.001f, 0.15f, 0.f, 0.12f};
  // Rim sheets get a softer kit throughout: hats here, and the kick and backbeat gains above.
  const float hatGain = sheet.backbeat == Backbeat::Rim ? 0.12f : 0.2f;
  Hits(sheet.hat, 'x', closed.Render(), hatGain, 0.35f);
  Hits(sheet.hat, 'o', open.Render(), hatGain, 0.35f);
}

void MusicSynth::AddBass() {
  const bool soft = sheet.lead == Lead::Pluck;
  const auto render = [soft](float hz, float seconds) {
    // Letting go at 85% of the note's length separates it from the next one.
    const float held = seconds * 0.85f;
    SampleBuffer note = Tone{.waveform = soft ? Waveform::Triangle : Waveform::Saw, .startHz = hz, .held = held,
                             .envelope = {0.004f, 0.3f, 0.6f, 0.04f}, .gain = soft ? 0.6f : 0.5f,
                             .filter = Mode::LowPass, .cutoffHz = soft ? 1200.f : 1500.f, .cutoffEndHz = 250.f}
                            .Render();
    note.Mix(Tone{.startHz = hz, .held = held, .envelope = {0.004f, 0.3f, 0.8f, 0.04f}, .gain = 0.5f}.Render(),
             0.f);
    return note;
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int root = DegreeNote(sheet.tonic, ChordRoot(bar));
    // Whole octaves down keep the note's name: a root of 67 becomes 43, so 'o' plays 55 and 'f'
    // 50.
    int bassRoot = root;
    while (bassRoot >= 48) bassRoot -= 12;
    for (int step = 0; step < 16; ++step) {
      const char mark = sheet.bass[step];
      if (mark != 'r' && mark != 'o' && mark != 'f') continue;
      const int note = bassRoot + (mark == 'o' ? 12 : mark == 'f' ? 7 : 0);
      // The count stops at 16, so a bass note cannot be held across a bar line.
      const int steps = NoteSteps(16, step, [this](size_t i) { return sheet.bass[i] == '-'; });
      loop.MixLooped(Note(0, note, steps, render), FrameOfStep(bar * 16 + step), 0.38f, 0.f);
    }
  }
}

void MusicSynth::AddBacking() {
  if (sheet.backing == Backing::Pad) {
    const auto render = [](float hz, float seconds) {
      SampleBuffer note(1, 0);
      for (float detune : {0.996f, 1.004f}) {
        // The two saws, 0.4% either side of the pitch, beat slowly against each other. Held 0.2 s
        // short of the bar with a 0.3 s release, a chord fades out 0.1 s into the next one.
        note.Mix(Tone{.waveform = Waveform::Saw, .startHz = hz * detune, .held = seconds - 0.2f,
                      .envelope = {0.12f, 0.6f, 0.7f, 0.3f}, .gain = 0.5f, .filter = Mode::LowPass,
                      .cutoffHz = 1100.f}
                     .Render(),
                 0.f);
      }
      return note;
    };
    for (int bar = 0; bar < bars; ++bar) {
      const std::array<int, 3> chord = ChordNotes(bar);
      for (int i = 0; i < 3; ++i) {
        loop.MixLooped(Note(1, chord[i], 16, render), FrameOfStep(bar * 16), 0.12f, -0.5f + 0.5f * i);
      }
    }
    return;
  }
  // Stabs have a fixed length, so the seconds are ignored and the callers pass one step to share a
  // single cache entry per pitch.
  const auto render = [](float hz, float) {
    return Tone{.waveform = Waveform::Square, .startHz = hz, .held = 0.07f, .envelope = {0.003f, 0.1f, 0.3f, 0.06f},
                .gain = 0.5f, .filter = Mode::LowPass, .cutoffHz = 2200.f}
        .Render();
  };
  for (int bar = 0; bar < bars; ++bar) {
    const std::array<int, 3> chord = ChordNotes(bar);
    for (int step = 0; step < 16; ++step) {
      if (sheet.stabs[step] != 'x') continue;
      for (int i = 0; i < 3; ++i) {
        loop.MixLooped(Note(2, chord[i], 1, render), FrameOfStep(bar * 16 + step), 0.13f, -0.4f + 0.4f * i);
      }
    }
  }
}

// Chimes running up and down the chord an octave above it, one per sixteenth.
void MusicSynth::AddArpeggio() {
  const auto render = [](float hz, float) { return Bell{.frequencyHz = hz, .ring = 0.35f}.Render(); };
  constexpr int kShape[] = {0, 1, 2, 1};
  for (int bar = 0; bar < bars; ++bar) {
    const std::array<int, 3> chord = ChordNotes(bar);
    for (int step = 0; step < 16; ++step) {
      // The second half of the bar repeats the shape an octave up: chord 55, 59, 62 gives 67, 71,
      // 74, 71 at first and 79, 83, 86, 83 from step 8.
      const int note = chord[kShape[step % 4]] + 12 + (step >= 8 ? 12 : 0);
      loop.MixLooped(Note(3, note, 1, render), FrameOfStep(bar * 16 + step), 0.07f, step % 2 == 0 ? -0.5f : 0.5f);
    }
  }
}

void MusicSynth::AddMelody() {
  const auto render = [lead = sheet.lead](float hz, float seconds) {
    switch (lead) {
      case Lead::Pluck:
        return PluckedString{.frequencyHz = hz, .seconds = seconds + 0.5f, .brightness = 0.6f}.Render();
      case Lead::Bell:
        return Bell{.frequencyHz = hz, .ring = 0.25f + seconds}.Render();
      case Lead::Square:
        // Only notes over 0.3 s waver: at 120 bpm an eighth (0.25 s) stays steady and a quarter
        // (0.5 s) gets vibrato.
        return Tone{.waveform = Waveform::Square, .startHz = hz, .held = seconds * 0.85f,
                    .envelope = {0.005f, 0.15f, 0.6f, 0.08f}, .gain = 0.6f, .vibratoHz = 5.f,
                    .vibratoSemitones = seconds > 0.3f ? 0.1f : 0.f, .filter = Mode::LowPass, .cutoffHz = 3000.f}
            .Render();
      case Lead::Saw: {
        SampleBuffer note(1, 0);
        for (float detune : {0.996f, 1.004f}) {
          note.Mix(Tone{.waveform = Waveform::Saw, .startHz = hz * detune, .held = seconds * 0.85f,
                        .envelope = {0.01f, 0.2f, 0.6f, 0.1f}, .gain = 0.45f, .filter = Mode::LowPass,
                        .cutoffHz = 3200.f, .cutoffEndHz = 1800.f}
                       .Render(),
                   0.f);
        }
        return note;
      }
      // Leaves the switch for the tone below, which also gives the lambda a return on its last
      // path.
      case Lead::Triangle:
        break;
    }
    return Tone{.waveform = Waveform::Triangle, .startHz = hz, .held = seconds * 0.9f,
                .envelope = {0.03f, 0.2f, 0.8f, 0.25f}, .gain = 0.9f, .vibratoHz = 5.f, .vibratoSemitones = 0.15f}
        .Render();
  };
  const std::vector<std::string_view> tokens = Tokens(sheet.melody);
  // The melody gets a buffer of its own so that the echo can be made from it alone.
  SampleBuffer lead(2, loop.FrameCount());
  for (size_t eighth = 0; eighth < tokens.size(); ++eighth) {
    if (tokens[eighth] == "-" || tokens[eighth] == ".") continue;
    const int note = DegreeNote(sheet.tonic, std::stoi(std::string(tokens[eighth])));
    // Tokens are eighths and steps sixteenths, hence the doubling: "5 - -" lasts 6 steps. Tokens
    // drops bar lines, so a melody note may be held across them.
    const int steps = 2 * NoteSteps(tokens.size(), eighth, [&tokens](size_t i) { return tokens[i] == "-"; });
    lead.MixLooped(Note(4, note, steps, render), FrameOfStep(2 * static_cast<int>(eighth)), 1.f, 0.1f);
  }
  loop.MixLooped(lead, 0, 0.5f);
  // An echo a dotted eighth later, quieter and to the other side, gives the melody some room.
  SampleBuffer echo(2, lead.FrameCount());
  // The lead sits slightly right of centre, so swapping its channels puts the echo slightly left.
  for (size_t frame = 0; frame < lead.FrameCount(); ++frame) {
    echo.At(frame, 0) = lead.At(frame, 1);
    echo.At(frame, 1) = lead.At(frame, 0);
  }
  loop.MixLooped(echo, FrameOfStep(3), 0.17f);
}

}  // namespace qv
