/*
 * Checks that drawing a scene of steady size allocates no memory once it has warmed up. It fills a
 * world with an interface, a camera and ten characters carrying a shadow, a mesh, a label and a
 * trail, draws twice, then compares the allocation count before and after ten more frames. The
 * renderer does nothing, so the count covers the render system's own work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "HudScene.h"
#include "platform/engine/World.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshCache.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/InterpolatedPose.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"

namespace qv {
namespace {

// Accepts frames and draws nothing, allocating nothing itself.
class DiscardingRenderer final : public Renderer {
 public:
  void Render(const RenderFrame&) override {}
  void Present() override {}
  Bitmap Capture() override { return {}; }
  ViewportSize Viewport() const override { return {1280, 720}; }
  const RenderStats& Stats() const override { return stats; }

 private:
  RenderStats stats;
};

TEST(RenderSystemAllocationsTest, SteadyFramesAllocateNothing) {
  MeshCache meshes;
  auto material = std::make_shared<Material>("skin");
  DiscardingRenderer renderer;
  World world;
  test::AddHud(world, {}, "a countdown longer than the short-string buffer");
  RenderSystem& system = world.AddSystem<RenderSystem>(world, renderer);
  system.DrawInterface(FontAtlas::Load());
  world.Step(1.f / 60);  // the interface lists what it shows
  world.CreateObject("eye").AddComponent<SceneCamera>();
  for (int i = 0; i < 10; ++i) {
    GameObject& character = world.CreateObject("character");
    character.AddComponent<InterpolatedPose>();
    character.AddComponent<BlobShadowCaster>();
    auto& body = character.AddComponent<MeshRenderer>();
    body.sharedMesh = meshes.Capsule(0.5f, 2);
    body.sharedMaterials = {material};
    auto& name = world.CreateObject("name", &character.transform()).AddComponent<WorldLabel>();
    // A string this long needs heap memory, so copying it into a fresh string for a frame would
    // show in the count.
    name.text = "a name longer than the short-string buffer " + std::to_string(i);
    auto& trail = character.AddComponent<ParticlePlayer>();
    trail.effect.colors = {colors::white, colors::black};
    trail.loop = true;
    trail.Play();
  }
  // The first frames may allocate while lists grow to the size the scene needs.
  system.Render();
  system.Render();

  const long before = test::AllocationCount();
  // Render is called instead of Step, which keeps the rest of the world's work out of the count.
  for (int frame = 0; frame < 10; ++frame) system.Render();
  EXPECT_EQ(test::AllocationCount() - before, 0);
  // Full lists show that the frames had content, so zero allocations is not the result of drawing
  // nothing.
  EXPECT_EQ(system.frame().worldTexts.size(), 10u);
  EXPECT_EQ(system.frame().particles.size(), 10u);
  EXPECT_EQ(system.frame().screen.size(), 2u);
}

}  // namespace
}  // namespace qv
