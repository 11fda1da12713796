/*
 * Draws a box with a real OpenGL ES renderer off screen, saves the frame as a PNG and reads it
 * back to check the image size and two pixels. The camera stands five units from the centre of the
 * box at the same height, so the middle of the picture falls on the box.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshCache.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SceneCamera.h"

namespace qv {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

TEST(RenderSystemGlTest, AScreenshotShowsTheWorldThroughTheMainCamera) {
  std::unique_ptr<GlRenderer> renderer =
      GlRenderer::Create({.title = "test", .width = kWidth, .height = kHeight, .offscreen = true});
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here (SDL offscreen driver with EGL)";

  MeshCache meshes;
  const Color coral = Color::Rgb255(255, 120, 110);
  World world;
  RenderSystem& system = world.AddSystem<RenderSystem>(world, *renderer);
  GameObject& eye = world.CreateObject("eye");
  eye.SetTag(SceneCamera::kMainCameraTag);
  eye.transform().SetPosition({0, 1, -5});
  eye.AddComponent<SceneCamera>();
  GameObject& box = world.CreateObject("box");
  box.transform().SetPosition({0, 1, 0});
  auto& boxRenderer = box.AddComponent<MeshRenderer>();
  boxRenderer.sharedMesh = meshes.Box({2, 2, 2});
  boxRenderer.sharedMaterials = {std::make_shared<Material>("coral", coral)};

  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "render_system_box.png";
  // A picture left by an earlier run could otherwise be read in place of this one.
  std::filesystem::remove(path);
  bool written = false;
  system.RequestScreenshot(path, [&](bool ok) { written = ok; });
  // The frame in this step takes the picture and calls back, so written is set when Step returns.
  world.Step(1.f / 60);
  ASSERT_TRUE(written);
  const std::optional<Bitmap> image = Bitmap::ReadPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width(), kWidth);
  ASSERT_EQ(image->Height(), kHeight);

  // The coral's red of 255 stands well above its green of 120 and blue of 110, so a margin of 40
  // leaves room for lighting.
  const Rgba8 centre = image->At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.g + 40) << "the coral box fills the middle of the view";
  EXPECT_GT(centre.r, centre.b + 40);
  const Rgba8 sky = image->At(4, 4);
  EXPECT_GT(sky.b, centre.b + 40) << "the sky shows above it";
}

}  // namespace
}  // namespace qv
