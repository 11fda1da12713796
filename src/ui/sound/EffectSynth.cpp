/*
 * Turns each SoundFX value into a finished clip. Make passes the effect to Build, whose switch
 * runs one recipe function; the recipe mixes rendered tones, bells and plucks into an empty
 * one-channel buffer at times given in seconds. Make then levels the mix, fades its edges and
 * names the clip. Because of that levelling, gains within a recipe set the balance between its
 * layers, not the effect's final loudness. Recipes share no state: each one that scatters its
 * parts seeds its own generator.
 */
#include "ui/sound/EffectSynth.h"

#include <cmath>
#include <string>

#include "platform/audio/Bell.h"
#include "platform/audio/PluckedString.h"
#include "platform/audio/Tone.h"

namespace quorvix {
namespace {

using qv::Bell;
using qv::Filter;
using qv::PluckedString;
using qv::SampleBuffer;
using qv::Tone;
using qv::Waveform;

using Mode = Filter::Mode;

// Pitches are MIDI note numbers, where 12 steps make an octave: 81 is an A, and 93 is the A above
// it at twice the frequency.
float Hz(float midiNote) { return Tone::NoteHz(midiNote); }

// Fixed scatter for bursts and droplets, so every run sounds the same.
float Random01(uint32_t& state) {
  // Unsigned arithmetic wraps at 2^32, which this generator relies on. The caller's state advances
  // on every call, so adding or removing a draw changes all later values in that recipe.
  state = state * 1664525u + 1013904223u;
  // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and stays
  // below 1. From state 7 the next state is 1025555898, which gives about 0.239.
  return static_cast<float>(state >> 8) / 16777216.f;
}

void Add(SampleBuffer& out, const Tone& tone, float atSeconds) { out.Mix(tone.Render(), atSeconds); }

void AddBell(SampleBuffer& out, float hz, float atSeconds, float ring, float gain) {
  out.Mix(Bell{.frequencyHz = hz, .ring = ring, .gain = gain}.Render(), atSeconds);
}

// A short pluck with a much briefer ping an octave above it; both start at zero, so they are heard
// as one click.
SampleBuffer ClickSound() {
  SampleBuffer out(1, 0);
  out.Mix(PluckedString{.frequencyHz = Hz(84), .seconds = 0.12f, .brightness = 0.8f}.Render(), 0.f);
  Add(out, Tone{.startHz = Hz(96), .held = 0.004f, .envelope = {0.001f, 0.02f, 0.f, 0.02f}, .gain = 0.25f}, 0.f);
  return out;
}

// Played once when "3" shows, so it carries all four steps: 3, 2 and 1 a second apart, then a
// higher, longer "GO!".
SampleBuffer CountDown() {
  SampleBuffer out(1, 0);
  const Tone beep{.waveform = Waveform::Square, .startHz = Hz(81), .held = 0.14f,
                  .envelope = {0.003f, 0.1f, 0.5f, 0.08f}, .gain = 0.5f, .filter = Mode::LowPass, .cutoffHz = 3000.f};
  // The beeps start at 0, 1 and 2 seconds, which leaves 3 seconds for the "GO!" below.
  for (int step = 0; step < 3; ++step) Add(out, beep, static_cast<float>(step));
  // Copying the beep keeps its waveform, gain and filter; only the pitch, length and envelope
  // change. Note 93 is an octave above the beeps.
  Tone go = beep;
  go.startHz = Hz(93);
  go.held = 0.4f;
  go.envelope = {0.003f, 0.3f, 0.6f, 0.2f};
  Add(out, go, 3.f);
  // A second layer at the beeps' own pitch. It must keep the same length and envelope as the tone
  // above, so that the two end together.
  Add(out, Tone{.startHz = Hz(81), .held = 0.4f, .envelope = {0.003f, 0.3f, 0.6f, 0.2f}, .gain = 0.4f}, 3.f);
  return out;
}

// A rising major arpeggio with a note every 0.07 seconds, each doubled an octave higher by a
// softer triangle wave.
SampleBuffer LevelUp() {
  SampleBuffer out(1, 0);
  const float notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    // The sixth note starts at 0.35 seconds and is held for 0.35 instead of 0.06; it alone gets
    // vibrato, since the others are too short for it to be heard.
    const bool last = i == 5;
    const float at = 0.07f * i;
    const float held = last ? 0.35f : 0.06f;
    Add(out, Tone{.waveform = Waveform::Square, .startHz = Hz(notes[i]), .held = held,
                  .envelope = {0.004f, 0.15f, 0.5f, 0.15f}, .gain = 0.35f, .vibratoHz = last ? 6.f : 0.f,
                  .vibratoSemitones = last ? 0.15f : 0.f, .filter = Mode::LowPass, .cutoffHz = 4500.f},
        at);
    Add(out, Tone{.waveform = Waveform::Triangle, .startHz = Hz(notes[i] + 12), .held = held,
                  .envelope = {0.004f, 0.1f, 0.4f, 0.15f}, .gain = 0.25f},
        at);
  }
  return out;
}

// Brass: a saw whose filter opens as the note swells.
Tone Brass(float midiNote, float held, float gain) {
  // Vibrato depth depends on length: in Win the 0.08-second pickup notes stay steady, while the
  // 0.9-second chord wavers by 0.08 semitones.
  return Tone{.waveform = Waveform::Saw, .startHz = Hz(midiNote), .held = held,
              .envelope = {0.025f, 0.2f, 0.75f, 0.18f}, .gain = gain, .vibratoHz = 5.5f,
              .vibratoSemitones = held > 0.3f ? 0.08f : 0.f, .filter = Mode::LowPass, .cutoffHz = 900.f,
              .cutoffEndHz = 4000.f};
}

// Three quick pickup notes lead into a held chord. The pickups are 0.13 seconds apart, so the
// chord at 0.39 falls exactly where a fourth would; change one number and the other must follow.
SampleBuffer Win() {
  SampleBuffer out(1, 0);
  const float pickup[] = {67, 67, 67};
  for (int i = 0; i < 3; ++i) Add(out, Brass(pickup[i], 0.08f, 0.5f), 0.13f * i);
  for (float note : {72.f, 76.f, 79.f, 84.f}) Add(out, Brass(note, 0.9f, 0.3f), 0.39f);
  // Spreads the bells by pitch so that they ripple upwards: note 84 sounds at 0.39 seconds, 88 at
  // 0.44 and 91 at about 0.48.
  for (float note : {84.f, 88.f, 91.f}) AddBell(out, Hz(note), 0.39f + 0.05f * (note - 84.f) / 4.f, 0.8f, 0.12f);
  return out;
}

// Four notes descend by semitones, 0.4 seconds apart, while each one's filter closes.
SampleBuffer Lose() {
  SampleBuffer out(1, 0);
  const float notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // Every note sags by 0.3 semitones as it sounds; the last falls a whole semitone, from 64 to
    // 63, and is held longer with a wide vibrato.
    Add(out, Tone{.waveform = Waveform::Saw, .startHz = Hz(notes[i]), .endHz = Hz(notes[i] - (last ? 1.f : 0.3f)),
                  .held = last ? 0.8f : 0.3f, .envelope = {0.03f, 0.2f, 0.7f, 0.2f}, .gain = 0.5f,
                  .vibratoHz = last ? 5.f : 0.f, .vibratoSemitones = last ? 0.3f : 0.f, .filter = Mode::LowPass,
                  .cutoffHz = 1400.f, .cutoffEndHz = 700.f},
        0.4f * i);
  }
  return out;
}

// A fast upward glide to three times the starting frequency, with a rapid wobble for the spring.
SampleBuffer Jump() {
  SampleBuffer out(1, 0);
  const Tone spring{.startHz = 260.f, .endHz = 780.f, .held = 0.11f, .envelope = {0.003f, 0.12f, 0.4f, 0.07f},
                    .gain = 0.7f, .vibratoHz = 30.f, .vibratoSemitones = 0.7f};
  Add(out, spring, 0.f);
  // The square layer is copied from the spring so that its glide and wobble stay in step with it,
  // which makes the two sound like one brighter tone.
  Tone edge = spring;
  edge.waveform = Waveform::Square;
  edge.gain = 0.2f;
  edge.filter = Mode::LowPass;
  edge.cutoffHz = 2500.f;
  Add(out, edge, 0.f);
  return out;
}

// Nine pops scattered over 0.6 seconds, each a crack of noise followed 0.01 seconds later by a
// high sparkle between 3000 and 6500 Hz.
SampleBuffer Confetti() {
  SampleBuffer out(1, 0);
  uint32_t scatter = 7;
  for (int burst = 0; burst < 9; ++burst) {
    const float at = 0.6f * Random01(scatter);
    // The generator's current state doubles as the noise seed, so each pop gets its own noise
    // without using up another draw.
    Add(out, Tone{.waveform = Waveform::Noise, .held = 0.008f, .envelope = {0.001f, 0.03f, 0.f, 0.05f},
                  .gain = 0.5f, .filter = Mode::HighPass, .cutoffHz = 3500.f, .seed = scatter},
        at);
    const float sparkle = 3000.f + 3500.f * Random01(scatter);
    Add(out, Tone{.startHz = sparkle, .endHz = sparkle * 1.06f, .held = 0.02f,
                  .envelope = {0.002f, 0.12f, 0.f, 0.12f}, .gain = 0.25f},
        at + 0.01f);
  }
  return out;
}

// Ten coin ticks, 0.075 seconds apart, alternate between notes 100 and 103; a quieter overtone at
// 1.5 times the frequency lies a fifth above each.
SampleBuffer GoldCount() {
  SampleBuffer out(1, 0);
  for (int tick = 0; tick < 10; ++tick) {
    const float hz = Hz(100.f + (tick % 2 == 0 ? 0.f : 3.f));
    const float at = 0.075f * tick;
    Add(out, Tone{.startHz = hz, .held = 0.006f, .envelope = {0.001f, 0.06f, 0.f, 0.06f}, .gain = 0.5f}, at);
    Add(out, Tone{.waveform = Waveform::Triangle, .startHz = hz * 1.5f, .held = 0.004f,
                  .envelope = {0.001f, 0.03f, 0.f, 0.04f}, .gain = 0.2f},
        at);
  }
  return out;
}

// A falling thump, then a wash of noise whose band sinks, then five droplets that chirp upwards.
SampleBuffer WaterSplash() {
  SampleBuffer out(1, 0);
  Add(out, Tone{.startHz = 150.f, .endHz = 45.f, .held = 0.05f, .envelope = {0.002f, 0.15f, 0.f, 0.15f}, .gain = 1.f},
      0.f);
  Add(out, Tone{.waveform = Waveform::Noise, .held = 0.2f, .envelope = {0.01f, 0.25f, 0.25f, 0.35f}, .gain = 1.2f,
                .filter = Mode::BandPass, .cutoffHz = 2600.f, .cutoffEndHz = 700.f, .resonance = 0.8f, .seed = 11},
      0.02f);
  uint32_t scatter = 3;
  for (int drop = 0; drop < 5; ++drop) {
    const float hz = 700.f + 600.f * Random01(scatter);
    // Each droplet rises to 2.2 times its starting pitch, so one at 1000 Hz ends at 2200 Hz. They
    // land between 0.15 and 0.6 seconds, over the tail of the wash.
    Add(out, Tone{.startHz = hz, .endHz = hz * 2.2f, .held = 0.02f, .envelope = {0.002f, 0.03f, 0.2f, 0.03f},
                  .gain = 0.25f},
        0.15f + 0.45f * Random01(scatter));
  }
  return out;
}

// Noise and a quiet tone sweep downwards together; both have the same length and release, so they
// fade out as one.
SampleBuffer Disappear() {
  SampleBuffer out(1, 0);
  Add(out, Tone{.waveform = Waveform::Noise, .held = 0.25f, .envelope = {0.15f, 0.f, 1.f, 0.45f}, .gain = 1.5f,
                .filter = Mode::BandPass, .cutoffHz = 5000.f, .cutoffEndHz = 250.f, .resonance = 1.5f, .seed = 5},
      0.f);
  Add(out, Tone{.startHz = 1400.f, .endHz = 180.f, .held = 0.25f, .envelope = {0.1f, 0.f, 1.f, 0.45f}, .gain = 0.2f},
      0.f);
  return out;
}

// Four rising bells, 0.1 seconds apart, the last left to ring longer.
SampleBuffer MemoryNextLevel() {
  SampleBuffer out(1, 0);
  const float notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) AddBell(out, Hz(notes[i]), 0.1f * i, i == 3 ? 0.9f : 0.5f, 0.4f);
  return out;
}

// The wheel's pegs passing the pointer while it slows over its four-second turn.
SampleBuffer Spin() {
  SampleBuffer out(1, 0);
  constexpr float kTurn = 4.f;
  constexpr int kTicks = 32;
  for (int tick = 0; tick < kTicks; ++tick) {
    // The inverse of an ease-out cubic: when the wheel has covered tick / kTicks of its angle.
    const float covered = static_cast<float>(tick) / kTicks;
    // Ticks start close together and spread out: tick 1 comes at about 0.04 seconds, tick 16 at
    // 0.83 and tick 31 at 2.74. The loop stops short of full coverage, which would fall at 4
    // seconds.
    const float at = kTurn * (1.f - std::cbrt(1.f - covered));
    Add(out, Tone{.waveform = Waveform::Noise, .held = 0.003f, .envelope = {0.0005f, 0.01f, 0.f, 0.015f},
                  .gain = 1.2f, .filter = Mode::BandPass, .cutoffHz = 3000.f, .resonance = 2.f,
                  .seed = static_cast<uint32_t>(tick + 1)},
        at);
    Add(out, Tone{.waveform = Waveform::Triangle, .startHz = 1700.f, .endHz = 1300.f, .held = 0.004f,
                  .envelope = {0.0005f, 0.015f, 0.f, 0.02f}, .gain = 0.3f},
        at);
  }
  return out;
}

// Four rising notes only 0.05 seconds apart overlap into a shimmer, each with a faint layer an
// octave above.
SampleBuffer ColectStar() {
  SampleBuffer out(1, 0);
  const float notes[] = {88, 92, 95, 100};
  for (int i = 0; i < 4; ++i) {
    Add(out, Tone{.startHz = Hz(notes[i]), .held = 0.04f, .envelope = {0.002f, 0.2f, 0.3f, 0.3f}, .gain = 0.4f,
                  .vibratoHz = 12.f, .vibratoSemitones = 0.1f},
        0.05f * i);
    Add(out, Tone{.waveform = Waveform::Triangle, .startHz = Hz(notes[i] + 12), .held = 0.02f,
                  .envelope = {0.002f, 0.1f, 0.f, 0.15f}, .gain = 0.15f},
        0.05f * i);
  }
  return out;
}

// A noise blast whose filter closes from 3000 to 90 Hz, over a deep falling tone.
SampleBuffer MeteorExplosion() {
  SampleBuffer out(1, 0);
  Add(out, Tone{.waveform = Waveform::Noise, .held = 0.3f, .envelope = {0.004f, 0.6f, 0.3f, 0.9f}, .gain = 1.f,
                .filter = Mode::LowPass, .cutoffHz = 3000.f, .cutoffEndHz = 90.f, .resonance = 0.9f, .seed = 13},
      0.f);
  Add(out, Tone{.startHz = 95.f, .endHz = 28.f, .held = 0.25f, .envelope = {0.003f, 0.4f, 0.4f, 0.6f}, .gain = 0.6f},
      0.f);
  // Debris crackling in the middle range, where a phone's speaker can still be heard.
  uint32_t scatter = 41;
  for (int pop = 0; pop < 7; ++pop) {
    Add(out, Tone{.waveform = Waveform::Noise, .held = 0.006f, .envelope = {0.0005f, 0.04f, 0.f, 0.05f},
                  .gain = 0.5f, .filter = Mode::BandPass, .cutoffHz = 1200.f + 2500.f * Random01(scatter),
                  .resonance = 1.2f, .seed = scatter},
        0.04f + 0.5f * Random01(scatter));
  }
  // Saturation runs last so that it acts on the whole mix. It also makes the gains above matter in
  // absolute terms, because the later levelling cannot undo it.
  out.Saturate(2.f);
  return out;
}

// A goal horn over a crowd: noise bands swelling one after another sound like many voices.
SampleBuffer Scored() {
  SampleBuffer out(1, 0);
  for (float note : {58.f, 62.f, 65.f}) {
    Add(out, Tone{.waveform = Waveform::Saw, .startHz = Hz(note), .held = 1.f, .envelope = {0.04f, 0.2f, 0.8f, 0.25f},
                  .gain = 0.3f, .vibratoHz = 5.5f, .vibratoSemitones = 0.08f, .filter = Mode::LowPass,
                  .cutoffHz = 1800.f},
        0.f);
  }
  // Each of the 14 voices draws its own band, length and start, so they swell at different moments
  // and do not merge into one hiss.
  uint32_t scatter = 17;
  for (int voice = 0; voice < 14; ++voice) {
    const float band = 700.f + 2300.f * Random01(scatter);
    Add(out, Tone{.waveform = Waveform::Noise, .held = 0.5f + 0.8f * Random01(scatter),
                  .envelope = {0.25f, 0.4f, 0.6f, 0.5f}, .gain = 1.f, .filter = Mode::BandPass, .cutoffHz = band,
                  .cutoffEndHz = band * 0.85f, .resonance = 3.f, .seed = scatter},
        0.1f + 0.4f * Random01(scatter));
  }
  return out;
}

// A click, then a thud of noise and low tone together at 0.06 seconds, then two bells at 0.13, the
// higher one quieter and shorter.
SampleBuffer PurchasedItem() {
  SampleBuffer out(1, 0);
  Add(out, Tone{.waveform = Waveform::Noise, .held = 0.005f, .envelope = {0.0005f, 0.02f, 0.f, 0.03f}, .gain = 0.6f,
                .filter = Mode::BandPass, .cutoffHz = 2000.f, .resonance = 1.5f, .seed = 19},
      0.f);
  Add(out, Tone{.waveform = Waveform::Noise, .held = 0.01f, .envelope = {0.001f, 0.05f, 0.f, 0.05f}, .gain = 0.7f,
                .filter = Mode::LowPass, .cutoffHz = 900.f, .seed = 23},
      0.06f);
  Add(out, Tone{.startHz = 180.f, .endHz = 90.f, .held = 0.02f, .envelope = {0.002f, 0.05f, 0.f, 0.05f}, .gain = 0.5f},
      0.06f);
  AddBell(out, Hz(96), 0.13f, 1.1f, 0.55f);
  AddBell(out, Hz(100), 0.13f, 0.8f, 0.2f);
  return out;
}

// The switch has no default, so a new effect needs its own case here as well as a name in
// SoundFXName.
SampleBuffer Build(SoundFX effect) {
  switch (effect) {
    case SoundFX::ClickSound: return ClickSound();
    case SoundFX::CountDown: return CountDown();
    case SoundFX::LevelUp: return LevelUp();
    case SoundFX::Win: return Win();
    case SoundFX::Lose: return Lose();
    case SoundFX::Jump: return Jump();
    case SoundFX::Confetti: return Confetti();
    case SoundFX::GoldCount: return GoldCount();
    case SoundFX::WaterSplash: return WaterSplash();
    case SoundFX::Disappear: return Disappear();
    case SoundFX::MemoryNextLevel: return MemoryNextLevel();
    case SoundFX::Spin: return Spin();
    case SoundFX::ColectStar: return ColectStar();
    case SoundFX::MeteorExplosion: return MeteorExplosion();
    case SoundFX::Scored: return Scored();
    case SoundFX::PurchasedItem: return PurchasedItem();
  }
  // Reached only by a value that matches no case; Make then fails on it in SoundFXName, whose
  // bounds-checked lookup throws.
  return SampleBuffer(1, 0);
}

}  // namespace

qv::AudioClip EffectSynth::Make(SoundFX effect) {
  SampleBuffer sound = Build(effect);
  sound.Normalize(0.89f);  // -1 dBFS: loud, with room for resampling overshoot
  // The fade comes after levelling and only lowers samples, so the peak limit still holds;
  // starting and ending at silence avoids clicks.
  sound.FadeEdges(0.002f);
  return sound.ToClip(std::string(SoundFXName(effect)));
}

}  // namespace quorvix
