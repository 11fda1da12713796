// Building the frame of a race-like world: fifty characters of five parts each, with shadows,
// names and interpolated poses, a ground, a camera and the sun, submitted to the null renderer.
// Still characters show the cost of walking the scene; moving ones add the transforms' matrices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/MeshCache.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/DirectionalLight.h"
#include "platform/render/scene/InterpolatedPose.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"

namespace {

using namespace qv;

constexpr int kCharacters = 50;

// Owns everything both cases render. Members are built in declaration order, so the renderer and
// world must stay above system, whose initialiser uses both. Destruction runs in reverse, so the
// world goes before the renderer and the mesh cache.
struct RaceWorld {
  MeshCache meshes;
  std::shared_ptr<Material> skin = std::make_shared<Material>("Skin", Color::Rgb255(120, 220, 140));
  std::shared_ptr<Material> belly = std::make_shared<Material>("Belly", Color::Rgb255(250, 240, 200));
  std::shared_ptr<Material> ground = std::make_shared<Material>("Ground", Color::Rgb255(170, 235, 200));
  NullRenderer renderer{{1280, 720}};
  World world;
  RenderSystem& system = world.AddSystem<RenderSystem>(world, renderer);
  // Root transforms of the characters, in creation order. They belong to objects made through
  // world, so the pointers are usable only while those objects live.
  std::vector<Transform*> roots;

  RaceWorld() {
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag(SceneCamera::kMainCameraTag);
    eye.transform().SetPositionAndRotation({0, 9, -12}, Euler(28, 0, 0));
    eye.AddComponent<SceneCamera>();
    world.CreateObject("Sun").AddComponent<DirectionalLight>();
    AddPart(world.CreateObject("Ground").transform(), meshes.Plane({40, 120}), {ground});
    for (int i = 0; i < kCharacters; ++i) AddCharacter(i);
  }

  // Adds a renderer component to the object and moves the mesh and material slots into it. Both
  // come in by value, so callers can pass temporaries or shared materials alike.
  void AddPart(Transform& object, std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> slots) {
    auto& renderer = object.gameObject().AddComponent<MeshRenderer>();
    renderer.sharedMesh = std::move(mesh);
    renderer.sharedMaterials = std::move(slots);
  }

  void AddCharacter(int index) {
    GameObject& root = world.CreateObject("Character");
    // Lays the characters out ten to a row, 2 apart in x and 2.5 apart in z. The integer division
    // picks the row: index 23 gives x = 3 * 2 - 9 = -3 and z = 2 * 2.5 = 5.
    root.transform().SetPosition({(index % 10) * 2.f - 9, 0, (index / 10) * 2.5f});
    root.AddComponent<InterpolatedPose>();
    root.AddComponent<BlobShadowCaster>();
    // Creates a child of this character's root. The offsets are local, so moving the root carries
    // its parts and its name along. The lambda holds root by reference and must not outlive this
    // call.
    const auto part = [&](const char* name, Vec3 at) -> Transform& {
      GameObject& child = world.CreateObject(name, &root.transform());
      child.transform().SetLocalPosition(at);
      return child.transform();
    };
    // The body is the one part with two material slots; the others have one.
    AddPart(part("Body", {0, 0.8f, 0}), meshes.Capsule(0.45f, 1.3f), {skin, belly});
    AddPart(part("Head", {0, 1.7f, 0.1f}), meshes.Sphere(0.4f), {skin});
    AddPart(part("Tail", {0, 0.6f, -0.5f}), meshes.Cone(0.2f, 0.7f), {skin});
    AddPart(part("Hand.L", {-0.5f, 0.9f, 0}), meshes.Sphere(0.15f), {skin});
    AddPart(part("Hand.R", {0.5f, 0.9f, 0}), meshes.Sphere(0.15f), {skin});
    auto& name = part("Name", {0, 2.4f, 0}).gameObject().AddComponent<WorldLabel>();
    name.text = "Player " + std::to_string(index);
    roots.push_back(&root.transform());
  }
};

// Nothing moves or steps between passes, so the timed work is Render alone on an unchanged scene.
void BM_StillCharacters(benchmark::State& state) {
  RaceWorld race;
  for (auto _ : state) {
    race.system.Render();
    // Makes the frame's item list count as used, so the optimiser cannot drop work that leads to
    // it.
    benchmark::DoNotOptimize(race.system.frame().items.data());
  }
  // The counters describe the last rendered frame and are read after the loop, outside the timing.
  state.counters["draws"] = static_cast<double>(race.system.frame().items.size());
  state.counters["shadows"] = static_cast<double>(race.system.frame().shadows.size());
  state.counters["labels"] = static_cast<double>(race.system.frame().worldTexts.size());
}
BENCHMARK(BM_StillCharacters)->Unit(benchmark::kMicrosecond);

void BM_RunningCharacters(benchmark::State& state) {
  RaceWorld race;
  float time = 0;
  for (auto _ : state) {
    time += 1.f / 60;
    for (Transform* root : race.roots) {
      // Each pass moves a root 0.15 along z and turns it by a yaw that swings between -20 and 20,
      // so no pass repeats the previous pose.
      root->SetPositionAndRotation(root->position() + Vec3(0, 0, 0.15f), Euler(0, std::sin(time) * 20, 0));
    }
    // The fixed step comes after the moves and before the render, and all three are part of the
    // measured time.
    race.system.FixedStep(0.02f);
    race.system.Render();
    benchmark::DoNotOptimize(race.system.frame().items.data());
  }
  state.counters["draws"] = static_cast<double>(race.system.frame().items.size());
}
BENCHMARK(BM_RunningCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
