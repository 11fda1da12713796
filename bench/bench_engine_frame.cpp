// Frame cost of the engine core: 5,000 objects of three components each, stepped at 60 frames
// per second (so most frames also run one fixed step).
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"

namespace {

class Spin : public qv::Component {
 protected:
  void Update() override { transform().Rotate(qv::axis::up, 90.f * qv::Time::DeltaTime()); }
};

class Bob : public qv::Component {
 public:
  float phase = 0;

 protected:
  void FixedUpdate() override {
    phase += qv::Time::DeltaTime();
    transform().SetLocalPosition({transform().localPosition().x, std::sin(phase), 0});
  }
};

class Idle : public qv::Component {};

void BM_FrameWith5000Objects(benchmark::State& state) {
  qv::World world;
  for (int i = 0; i < 5000; ++i) {
    qv::GameObject& object = world.CreateObject("Object");
    object.transform().SetPosition({static_cast<float>(i), 0, 0});
    object.AddComponent<Spin>();
    object.AddComponent<Bob>().phase = i * 0.01f;
    object.AddComponent<Idle>();
  }
  world.Step(1.f / 60.f);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * 15000);
}
BENCHMARK(BM_FrameWith5000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
