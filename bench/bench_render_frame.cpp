// Frames of a race-like scene with fifty toy characters, their shadows and names, confetti and a
// HUD, drawn offscreen at 1280 x 720 by the GL renderer (Mesa's software rasteriser on machines
// without a GPU), and the same frame built and submitted to the null renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GlRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshCache.h"
#include "platform/render/NullRenderer.h"

namespace {

using namespace qv;

// Holds what a frame refers to. Frame items carry raw pointers to meshes and materials, and the
// particle entry points at confetti, so the scene must outlive the use of any frame it filled and
// must not move meanwhile.
struct RaceScene {
  MeshCache meshes;
  MaterialLibrary materials;
  ParticleEffect confetti;
  std::vector<std::string> names;

  RaceScene() {
    materials.GetOrCreate("Ground", Color::Rgb255(170, 235, 200));
    materials.GetOrCreate("Water", Color::Rgb255(90, 180, 255, 200));
    materials.GetOrCreate("Obstacle", Color::Rgb255(255, 90, 130));
    // The steps keep each channel between 0 and 1: the last body, 7, gets 0.90, 0.41 and 0.88.
    for (int i = 0; i < 8; ++i) {
      materials.GetOrCreate("Body_0" + std::to_string(i), Color{0.55f + 0.05f * i, 0.9f - 0.07f * i, 0.6f + 0.04f * i});
    }
    confetti.count = 80;
    confetti.drag = 1.5f;
    confetti.position = {0, 3, 20};
    for (int i = 0; i < 50; ++i) names.push_back("Bot " + std::to_string(i));
  }

  // Rebuilds the whole frame from the time alone, so equal times give equal scenes. Clearing first
  // keeps the lists from growing with each iteration.
  void Fill(RenderFrame& frame, float time) {
    frame.Clear();
    frame.camera.position = {0, 9, -12};
    frame.camera.rotation = Euler(28, 0, 0);
    // Materials are looked up by name for each item, so the lookups are part of the measured time.
    // A name used here must have been created in the constructor.
    auto add = [&](std::shared_ptr<const Mesh> mesh, const std::string& material, Mat4 model) {
      frame.items.push_back({.mesh = mesh.get(), .material = materials.Find(material).get(), .model = model});
    };
    add(meshes.Plane({600, 600}), "Water", glm::translate(Mat4(1.f), Vec3(0, -2, 0)));
    add(meshes.Box({20, 1, 120}, 0.3f), "Ground", glm::translate(Mat4(1.f), Vec3(0, -0.5f, 50)));
    for (int i = 0; i < 6; ++i) {
      // Translation times rotation spins each bar about its own centre, at 60 degrees a second and
      // 30 degrees ahead of the one before. At 1 s bar 2 stands at 120 degrees.
      const Mat4 bar =
          glm::translate(Mat4(1.f), Vec3(0, 0.6f, 15 + i * 14)) * glm::mat4_cast(Euler(0, time * 60 + i * 30, 0));
      add(meshes.Box({12, 0.6f, 0.6f}, 0.2f), "Obstacle", bar);
    }
    for (int i = 0; i < 50; ++i) {
      // Ten columns and five rows, each character running 3 units a second and wrapping after 6.
      // At time 0, character 23 is in column 3 and row 2: x is -2.6 and z is 2 + 5 + 2.51 = 9.51.
      const Vec3 at{-8 + (i % 10) * 1.8f, 0, 2 + (i / 10) * 2.5f + std::fmod(time * 3 + i * 0.37f, 6.f)};
      const std::string body = "Body_0" + std::to_string(i % 8);
      // The parts are multiplied on the right of root, so their offsets turn with the character.
      const Mat4 root = glm::translate(Mat4(1.f), at) * glm::mat4_cast(Euler(0, i * 17.f, 0));
      add(meshes.Capsule(0.45f, 1.3f), body, root * glm::translate(Mat4(1.f), Vec3(0, 0.75f, 0)));
      add(meshes.Sphere(0.42f), body, root * glm::translate(Mat4(1.f), Vec3(0, 1.55f, 0.05f)));
      add(meshes.Cone(0.12f, 0.3f), body, root * glm::translate(Mat4(1.f), Vec3(0, 2.0f, 0)));
      add(meshes.Capsule(0.15f, 0.5f), body, root * glm::translate(Mat4(1.f), Vec3(0.25f, 0.2f, 0)));
      add(meshes.Capsule(0.15f, 0.5f), body, root * glm::translate(Mat4(1.f), Vec3(-0.25f, 0.2f, 0)));
      frame.shadows.push_back({.position = at, .groundHeight = 0, .radius = 0.6f});
      frame.worldTexts.push_back({.text = names[i],
                                  .position = at + Vec3(0, 2.4f, 0),
                                  .style = {.size = 0.35f, .outlineWidth = 0.05f, .pivot = {0.5f, 1}}});
    }
    frame.particles.push_back({&confetti, std::fmod(time, 2.f)});
    frame.screen.push_back(
        ScreenRect{.position = {20, 20}, .size = {300, 80}, .color = colors::yellow, .cornerRadius = 24});
    frame.screen.push_back(ScreenText{
        .text = "12 / 20", .position = {170, 60}, .style = {.size = 48, .outlineWidth = 5, .pivot = {0.5f, 0.5f}}});
  }
};

// The benchmark argument is the multisample count. Time advances by a sixtieth per iteration
// however long the drawing takes, so runs go through the same sequence of scenes.
void BM_GlRenderFrame720p(benchmark::State& state) {
  auto renderer = GlRenderer::Create({.title = "bench",
                                      .width = 1280,
                                      .height = 720,
                                      .offscreen = true,
                                      .vsync = false,
                                      .multisamples = static_cast<int>(state.range(0))});
  // Returning here keeps the loop from using a null renderer; the benchmark is reported with the
  // error instead.
  if (!renderer) {
    state.SkipWithError("no OpenGL ES 3.0 context");
    return;
  }
  RaceScene scene;
  RenderFrame frame;
  float time = 0;
  for (auto _ : state) {
    scene.Fill(frame, time += 1 / 60.f);
    renderer->Render(frame);
    renderer->Present();
  }
  // A rate counter is divided by the measured time: 120 iterations in 2 s show as 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is used because CPU time of this thread would miss work done by the rasteriser's
// threads or a GPU.
BENCHMARK(BM_GlRenderFrame720p)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fills the same scene without drawing it, which shows how much of a frame goes into building and
// submitting it.
void BM_NullRenderFrame(benchmark::State& state) {
  NullRenderer renderer;
  RaceScene scene;
  RenderFrame frame;
  float time = 0;
  for (auto _ : state) {
    scene.Fill(frame, time += 1 / 60.f);
    renderer.Render(frame);
  }
}
BENCHMARK(BM_NullRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
