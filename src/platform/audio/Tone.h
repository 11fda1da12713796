#pragma once
// One synthesised note: a waveform gliding from one pitch to another under an envelope, with an
// optional vibrato and an optional filter whose cutoff sweeps over the note.
#include <cstdint>
#include <optional>

#include "platform/audio/Envelope.h"
#include "platform/audio/Filter.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/Waveform.h"

namespace qv {

struct Tone {
  Waveform waveform = Waveform::Sine;
  float startHz = 440.f;
  float endHz = 0.f;  // the glide's target, reached when the release ends; 0 holds startHz
  float held = 0.1f;  // seconds the key is held before the release
  Envelope envelope;
  float gain = 1.f;
  float vibratoHz = 0.f;
  float vibratoSemitones = 0.f;
  std::optional<Filter::Mode> filter = std::nullopt;
  float cutoffHz = 2000.f;
  float cutoffEndHz = 0.f;  // 0 holds cutoffHz
  float resonance = 0.707f;
  uint32_t seed = 1;

  // Equal temperament, A4 = MIDI note 69 = 440 Hz.
  static float NoteHz(float midiNote);

  float Length() const { return envelope.Length(held); }
  SampleBuffer Render() const;  // mono
};

}  // namespace qv
