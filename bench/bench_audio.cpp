// What start-up pays for sound: the whole catalogue, its parts, and pitching an effect at play.
#include <benchmark/benchmark.h>

#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundCatalogue.h"

namespace {

// Google Benchmark counts only the calling thread in its CPU column by default, so loops built on
// worker threads show up in the wall time.
void BM_BuildCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::SoundCatalogue::Build());
  state.SetLabel("16 effects and 6 loops, loops on worker threads");
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

// One iteration makes the full set, so the figure is for all effects together. The cast needs the
// enum's values to run from 0 without gaps.
void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (int effect = 0; effect < qv::kSoundEffectCount; ++effect) {
      benchmark::DoNotOptimize(qv::EffectSynth::Make(static_cast<qv::SoundEffect>(effect)));
    }
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  const auto track = static_cast<qv::MusicTrack>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(qv::MusicSynth::Make(track));
  state.SetLabel(std::string(qv::MusicTrackName(track)));
}
// DenseRange includes both ends, hence the minus one.
BENCHMARK(BM_MusicLoop)->DenseRange(0, qv::kMusicTrackCount - 1)->Unit(benchmark::kMillisecond);

void BM_PitchedEffect(benchmark::State& state) {
  const qv::AudioClip clip = qv::EffectSynth::Make(qv::SoundEffect::Scored);
  // The clip is made once, outside the loop, so synthesis stays out of the figure.
  for (auto _ : state) benchmark::DoNotOptimize(clip.Resampled(1.3f).ToStereo());
  state.SetLabel("Scored, resampled and made stereo as the device does per play");
}
BENCHMARK(BM_PitchedEffect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
