// What start-up pays for sound: the whole catalogue, its parts, and pitching an effect at play.
#include <benchmark/benchmark.h>

#include "ui/sound/EffectSynth.h"
#include "ui/sound/SoundCatalogue.h"

namespace {

// Building, making the music and destroying the catalogue all fall inside the timed loop. Google
// Benchmark's CPU column counts the main thread by default, so work on worker threads is missing
// from it.
void BM_BuildCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    const quorvix::SoundCatalogue catalogue = quorvix::SoundCatalogue::Build();
    catalogue.MakeMusicNow();
    benchmark::DoNotOptimize(catalogue);
  }
  state.SetLabel("16 effects and 6 loops, loops on worker threads, as a device that plays aloud has it");
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

// Leaves out MakeMusicNow, so the gap to BM_BuildCatalogue is what the music costs.
void BM_CatalogueThatPlaysNothingAloud(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(quorvix::SoundCatalogue::Build());
  state.SetLabel("16 effects; the loops' lengths only, as a headless run has it");
}
BENCHMARK(BM_CatalogueThatPlaysNothingAloud)->Unit(benchmark::kMillisecond);

// One iteration makes the whole set, so the figure is a total, not a time per effect.
void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (int effect = 0; effect < quorvix::kSoundFXCount; ++effect) {
      benchmark::DoNotOptimize(quorvix::EffectSynth::Make(static_cast<quorvix::SoundFX>(effect)));
    }
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  const auto track = static_cast<quorvix::MusicTrack>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(quorvix::MakeMusic(track).Samples());
  state.SetLabel(std::string(quorvix::MusicTrackName(track)));
}
// DenseRange includes both ends, hence the - 1; each track gets its own row.
BENCHMARK(BM_MusicLoop)->DenseRange(0, quorvix::kMusicTrackCount - 1)->Unit(benchmark::kMillisecond);

void BM_PitchedEffect(benchmark::State& state) {
  // Made once outside the loop, so synthesis stays out of the per-play figure.
  const qv::AudioClip clip = quorvix::EffectSynth::Make(quorvix::SoundFX::Scored);
  for (auto _ : state) benchmark::DoNotOptimize(clip.Resampled(1.3f).ToStereo());
  state.SetLabel("Scored, resampled and made stereo as the device does per play");
}
BENCHMARK(BM_PitchedEffect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
