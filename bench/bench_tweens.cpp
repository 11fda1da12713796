// Frame cost of the tween service: 10,000 transforms each moved by an endless back-and-forth
// tween, stepped at 60 frames per second; the second case adds a sequence per transform.
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"

namespace {

constexpr int kTweens = 10000;

void BM_FrameWith10000Moves(benchmark::State& state) {
  qv::World world;
  qv::TweenService& tweens = qv::TweenService::Get();
  for (int i = 0; i < kTweens; ++i) {
    qv::Transform& moved = world.CreateObject("Moved").transform();
    // Durations cycle through seven values from 1 to 2.5 s, so the tweens do not all turn round in
    // the same frame: i = 10 gives 1 + 3 * 0.25 = 1.75 s. The loop count of -1 keeps them running
    // however many iterations are measured.
    tweens.Move(moved, {static_cast<float>(i), 5, 0}, 1.f + (i % 7) * 0.25f).SetLoops(-1, qv::LoopType::Yoyo);
  }
  // One untimed frame first, so that work done only on the first step stays out of the result.
  world.Step(1.f / 60.f);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith10000Moves)->Unit(benchmark::kMicrosecond);

// The tween phase alone, without the rest of the world's frame.
void BM_TweenPhaseWith10000Moves(benchmark::State& state) {
  qv::World world;
  qv::TweenService& tweens = qv::TweenService::Get();
  for (int i = 0; i < kTweens; ++i) {
    qv::Transform& moved = world.CreateObject("Moved").transform();
    tweens.Move(moved, {static_cast<float>(i), 5, 0}, 1.f + (i % 7) * 0.25f).SetLoops(-1, qv::LoopType::Yoyo);
  }
  world.Step(1.f / 60.f);
  // A private copy of the clock, because this case calls the service directly and the world no
  // longer advances the time.
  qv::TimeState time = world.time();
  // Sets both deltas, so scaled and unscaled tweens would move by the same step.
  time.deltaTime = time.unscaledDeltaTime = 1.f / 60.f;
  for (auto _ : state) {
    // Gives every call a new frame number, as a real frame would.
    ++time.frameCount;
    tweens.Frame(time);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhaseWith10000Moves)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000PopSequences(benchmark::State& state) {
  qv::World world;
  qv::TweenService& tweens = qv::TweenService::Get();
  for (int i = 0; i < kTweens; ++i) {
    qv::Transform& popped = world.CreateObject("Popped").transform();
    qv::Tween pop = tweens.Sequence();
    // Three scale steps of 0.15 s, then a pause of 0 to 0.4 s that varies the cycle length: i = 3
    // gives 0.45 + 0.3 = 0.75 s.
    pop.Append(tweens.Scale(popped, 1.2f, 0.15f).SetEase(qv::Ease::Linear))
        .Append(tweens.Scale(popped, 0.8f, 0.15f).SetEase(qv::Ease::Linear))
        .Append(tweens.Scale(popped, 1.f, 0.15f).SetEase(qv::Ease::Linear))
        .AppendInterval((i % 5) * 0.1f)
        .SetLoops(-1);
  }
  world.Step(1.f / 60.f);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith10000PopSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
