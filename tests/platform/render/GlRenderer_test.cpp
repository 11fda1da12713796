/*
 * Renders small frames offscreen through OpenGL ES and checks the captured pixels and the
 * renderer's counters. All tests share one renderer, made once for the suite, and are skipped
 * where no context can be created. A test fills a RenderFrame, calls Render, then reads Capture
 * and Stats, which describe the frame just drawn. Expected pixel positions come from the camera's
 * own projection or from plain screen coordinates with y growing downwards. Lit surfaces are
 * compared by which channel leads, unlit overlay colours by their values.
 */
#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "DemoScene.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Shapes.h"

namespace qv {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

class GlRendererTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Create gives null when no context can be made; release() then yields null too, and SetUp
    // turns that into a skip. The raw pointer is owned by the suite and deleted in
    // TearDownTestSuite.
    renderer = GlRenderer::Create({.title = "test", .width = kWidth, .height = kHeight, .offscreen = true}).release();
  }
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies use renderer without
    // checking it.
    if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here (SDL offscreen driver with EGL)";
  }
  static Vec2 Size() { return {kWidth, kHeight}; }

  static GlRenderer* renderer;
};
GlRenderer* GlRendererTest::renderer = nullptr;

TEST_F(GlRendererTest, DrawsTheDemoSceneWhereTheCameraSeesIt) {
  test::DemoScene scene;
  RenderFrame frame = scene.Frame(Size());
  renderer->Render(frame);
  const Bitmap image = renderer->Capture();
  ASSERT_EQ(image.Width(), kWidth);
  ASSERT_EQ(image.Height(), kHeight);

  const Rgba8 sky = image.At(kWidth - 10, 5);
  EXPECT_GT(sky.b, 150) << "the sky is light blue at the top";
  EXPECT_GT(sky.r + sky.g + sky.b, 450);

  // The result is empty for a point that cannot be shown on screen, so it is asserted before it is
  // dereferenced.
  auto boxOnScreen = frame.camera.WorldToScreen(scene.boxCentre, Size());
  ASSERT_TRUE(boxOnScreen);
  const Rgba8 box = image.At(static_cast<int>(boxOnScreen->x), static_cast<int>(boxOnScreen->y));
  // Lighting changes the brightness of the box colour, 255, 120, 110, so the test asks for a clear
  // lead of red and not for exact values.
  EXPECT_GT(box.r, box.g + 40) << "the coral box shows at its projected centre";
  EXPECT_GT(box.r, box.b + 40);
  EXPECT_GT(box.r, 150);

  // Overlay items are not lit: the panel keeps its exact colour.
  const Rgba8 panel =
      image.At(static_cast<int>(scene.panel.position.x + 12), static_cast<int>(scene.panel.position.y + 35));
  const Rgba8 expected = ToRgba8(scene.panelColor);
  EXPECT_NEAR(panel.r, expected.r, 2);
  EXPECT_NEAR(panel.g, expected.g, 2);
  EXPECT_NEAR(panel.b, expected.b, 2);
  // Its rounded corner leaves the sky showing.
  const Rgba8 corner =
      image.At(static_cast<int>(scene.panel.position.x + 1), static_cast<int>(scene.panel.position.y + 1));
  // Blue tells the two apart: the panel's is 80, while the sky sampled above has more than 150.
  EXPECT_GT(std::abs(corner.b - expected.b), 40);

  EXPECT_GT(renderer->Stats().meshDraws, 10);
  EXPECT_EQ(renderer->Stats().transparentDraws, 1);  // the water
  EXPECT_EQ(renderer->Stats().particles, 60);
  EXPECT_GT(renderer->Stats().glyphs, 10);
}

TEST_F(GlRendererTest, OutlinedTextShowsBothItsColours) {
  RenderFrame frame;
  // The black backdrop counts neither as white nor as red, so the totals below come from the text
  // alone.
  frame.screen.push_back(ScreenRect{.position = {0, 0}, .size = Size(), .color = colors::black});
  frame.screen.push_back(ScreenText{
      .text = "HHH",
      .position = Size() * 0.5f,
      .style = {
          .size = 120, .color = colors::white, .outlineColor = colors::red, .outlineWidth = 8, .pivot = {0.5f, 0.5f}}});
  renderer->Render(frame);
  const Bitmap image = renderer->Capture();
  int white = 0, red = 0;
  for (const Rgba8& p : image.Pixels()) {
    // Each comparison adds 0 or 1. The strict limits leave out the blended pixels along the edges
    // of fill and outline.
    white += p.r > 230 && p.g > 230 && p.b > 230;
    red += p.r > 200 && p.g < 40 && p.b < 40;
  }
  EXPECT_GT(white, 2000);
  EXPECT_GT(red, 1000);
}

TEST_F(GlRendererTest, TexturesPaintedAgainAreUploadedAgain) {
  Texture picture("Picture", Bitmap(2, 2, {255, 0, 0, 255}));
  RenderFrame frame;
  frame.screen.push_back(ScreenRect{.position = {0, 0}, .size = Size(), .texture = &picture});
  renderer->Render(frame);
  EXPECT_EQ(renderer->Capture().At(kWidth / 2, kHeight / 2), (Rgba8{255, 0, 0, 255}));
  // The frame still points at the same Texture object, so a renderer that recognised textures by
  // address alone would go on showing red.
  picture.SetImage(Bitmap(2, 2, {0, 0, 255, 255}));
  renderer->Render(frame);
  EXPECT_EQ(renderer->Capture().At(kWidth / 2, kHeight / 2), (Rgba8{0, 0, 255, 255}));
}

TEST_F(GlRendererTest, ClippedRectanglesStayInsideTheirClip) {
  RenderFrame frame;
  frame.screen.push_back(ScreenRect{.position = {0, 0}, .size = Size(), .color = colors::black});
  frame.screen.push_back(ScreenRect{
      .position = {0, 0}, .size = Size(), .color = colors::green, .clip = ScreenClip{{100, 50}, {200, 150}}});
  renderer->Render(frame);
  const Bitmap image = renderer->Capture();
  // The clip is given by two corners: x from 100 to 200, y from 50 to 150. Without the flip to
  // GL's upward y, the band would lie at 270 - 150 = 120 to 270 - 50 = 220 on screen, and both
  // this check and the one at y = 160 would fail.
  EXPECT_EQ(image.At(150, 100).g, 255);
  EXPECT_EQ(image.At(50, 100).g, 0);
  EXPECT_EQ(image.At(150, 160).g, 0);  // screen y grows down, GL scissor y up
}

TEST_F(GlRendererTest, NearTransparentItemsBlendOverFarOnes) {
  MeshCache meshes;
  auto quad = meshes.Box({20, 20, 0.1f});
  Material far("Far", colors::blue), nearGlass("Near", Color{1, 0, 0, 0.5f});
  // Its colour is fully opaque, so the flag is needed to put it among the blended items; the near
  // one gets there by its alpha of 0.5.
  far.SetTransparent(true);
  RenderFrame frame;
  frame.camera.position = {0, 0, -10};
  // Submitted near first: the renderer must still draw the far one first.
  frame.items.push_back({.mesh = quad.get(), .material = &nearGlass, .model = Mat4(1.f)});
  Mat4 farModel(1.f);
  // Column 3 of a glm matrix is the translation: this copy stands at z = 5, behind the one at the
  // origin as seen from z = -10.
  farModel[3] = Vec4(0, 0, 5, 1);
  frame.items.push_back({.mesh = quad.get(), .material = &far, .model = farModel});
  renderer->Render(frame);
  const Rgba8 centre = renderer->Capture().At(kWidth / 2, kHeight / 2);
  // Half-opaque red over blue leaves both channels raised: red shows that the near box was drawn,
  // blue that it did not hide what lies behind it.
  EXPECT_GT(centre.r, 100);
  EXPECT_GT(centre.b, 40);
}

TEST_F(GlRendererTest, OnlyBoxesWhollyOutsideTheViewAreSkipped) {
  struct Case {
    const char* where;
    Vec3 centre;
    bool drawn;
  };
  // The camera at z = -10 looks along +z; at z = 0 the view is about 10.3 wide to each side.
  const Case cases[] = {
      {"ahead", {0, 0, 0}, true},
      {"across the left edge", {-10.5f, 0, 0}, true},
      {"behind the eye", {0, 0, -20}, false},
      {"far to the left", {-50, 0, 0}, false},
      {"beyond the far plane", {0, 0, 1200}, false},
  };
  MeshCache meshes;
  // The box is 2 wide, so at x = -10.5 it reaches from -11.5 to -9.5 and straddles the edge of the
  // view. Its centre is outside, which a test of centres alone would wrongly skip.
  auto box = meshes.Box({2, 2, 2});
  Material coral("Coral", Color::Rgb255(255, 120, 110));
  for (const Case& c : cases) {
    RenderFrame frame;
    frame.camera.position = {0, 0, -10};
    Mat4 model(1.f);
    model[3] = Vec4(c.centre, 1);
    frame.items.push_back({.mesh = box.get(), .material = &coral, .model = model});
    renderer->Render(frame);
    // The counters must start afresh with each Render: over the loop they are expected to be 1 or
    // 0 and never a running total.
    EXPECT_EQ(renderer->Stats().meshDraws, c.drawn ? 1 : 0) << c.where;
    EXPECT_EQ(renderer->Stats().culled, c.drawn ? 0 : 1) << c.where;
  }
}

// Copies of a mesh share a draw per sub-mesh and texture, and each copy keeps the colours of its
// own slots; a textured slot samples its texture.
TEST_F(GlRendererTest, CopiesOfAMeshShareDrawsAndKeepTheirOwnColours) {
  MeshBuilder model;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) model.BeginSubMesh();
    MeshBuilder box;
    shapes::Box(box, {2, 2, 2});
    // The boxes stand at x = -3, 0 and 3, each 2 wide, so a gap of 1 separates neighbouring slots.
    model.Append(box, glm::translate(Mat4(1.f), Vec3(-3 + 3 * part, 0, 0)));
  }
  const auto mesh = model.Build("three boxes");
  Material red("Red", Color::Rgb255(230, 40, 40));
  Material blue("Blue", Color::Rgb255(40, 60, 230));
  Material pictured("Pictured", colors::white);
  pictured.SetMainTexture(std::make_shared<Texture>("Green", Bitmap(2, 2, {40, 220, 60, 255})));
  // The values double as indices into the channels array below, so their order must stay red,
  // green, blue.
  enum Channel { kRed, kGreen, kBlue };
  struct Slot {
    const Material* material;
    Channel strongest;
  };
  // Two copies, one above the other, with their slots in different materials.
  const Slot copies[2][3] = {{{&red, kRed}, {&pictured, kGreen}, {&blue, kBlue}},
                             {{&blue, kBlue}, {&red, kRed}, {&pictured, kGreen}}};
  // With boxes 2 high, the copies cover y from -2.5 to -0.5 and from 0.5 to 2.5 and do not
  // overlap.
  const float heights[2] = {-1.5f, 1.5f};
  RenderFrame frame;
  frame.camera.position = {0, 0, -10};
  for (int copy = 0; copy < 2; ++copy) {
    for (int slot = 0; slot < 3; ++slot) {
      frame.items.push_back({.mesh = mesh.get(),
                             .material = copies[copy][slot].material,
                             .model = glm::translate(Mat4(1.f), Vec3(0, heights[copy], 0)),
                             .subMesh = slot});
    }
  }
  renderer->Render(frame);
  EXPECT_EQ(renderer->Stats().meshDraws, 6);
  // Slot 0 is red and blue, both plain, and takes one call. Slots 1 and 2 each pair a plain
  // material with the pictured one and take two, so 1 + 2 + 2 = 5 calls draw the 6 items.
  EXPECT_EQ(renderer->Stats().drawCalls, 5) << "a call per slot, the middle and last slots split by the texture";
  const Bitmap image = renderer->Capture();
  for (int copy = 0; copy < 2; ++copy) {
    for (int slot = 0; slot < 3; ++slot) {
      // z = -1 is the face turned towards the camera; projecting the centre of that face lands
      // well inside the box.
      const auto onScreen = frame.camera.WorldToScreen({-3.f + 3 * slot, heights[copy], -1}, Size());
      ASSERT_TRUE(onScreen);
      const Rgba8 pixel = image.At(static_cast<int>(onScreen->x), static_cast<int>(onScreen->y));
      const int channels[] = {pixel.r, pixel.g, pixel.b};
      const int strongest = copies[copy][slot].strongest;
      for (int other = 0; other < 3; ++other) {
        if (other != strongest) {
          EXPECT_GT(channels[strongest], channels[other] + 40) << "copy " << copy << ", slot " << slot;
        }
      }
    }
  }
}

// Seen from above, a floor with an edge band is darker along its rim than in its middle; the same
// floor without one is even.
TEST_F(GlRendererTest, AnEdgeBandDarkensTheRimOfUpwardFaces) {
  MeshCache meshes;
  const auto floor = meshes.Box({8, 1, 8});
  Material plain("Plain", Color::Rgb255(200, 230, 200));
  Material banded("Banded", Color::Rgb255(200, 230, 200));
  banded.SetEdgeBand(0.8f);
  for (const Material* material : {&plain, &banded}) {
    RenderFrame frame;
    frame.camera.position = {0, 12, 0};
    // A quarter turn about x points the camera, which looks along +z by default, straight down.
    frame.camera.rotation = Euler(90, 0, 0);
    frame.items.push_back({.mesh = floor.get(), .material = material});
    renderer->Render(frame);
    const Bitmap image = renderer->Capture();
    const auto pixel = [&](Vec3 at) {
      const auto onScreen = frame.camera.WorldToScreen(at, Size());
      // ASSERT_TRUE would not compile here, because it returns without a value and this lambda
      // returns an int.
      EXPECT_TRUE(onScreen);
      const Rgba8 p = image.At(static_cast<int>(onScreen->x), static_cast<int>(onScreen->y));
      return p.r + p.g + p.b;
    };
    const int middle = pixel({0, 0.5f, 0});
    // The floor ends at x = 4, so this point lies 0.2 from the edge, inside the band of 0.8, while
    // the middle is far from it. Both points are on the top face at y = 0.5.
    const int rim = pixel({3.8f, 0.5f, 0});
    if (material == &banded) {
      EXPECT_LT(rim, middle - 60) << "the rim is darker";
    } else {
      // The small allowance leaves room for slight shading differences across the plain floor.
      EXPECT_NEAR(rim, middle, 12) << "no band, no rim";
    }
  }
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheViewport) {
  test::DemoScene scene;
  renderer->Render(scene.Frame(Size()));
  const std::filesystem::path path = "render_demo.png";  // beside the test program, in the build tree
  ASSERT_TRUE(renderer->Capture().WritePng(path));
  // Reading the file back shows that it is a complete PNG and not merely that writing reported
  // success.
  auto decoded = Bitmap::ReadPng(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width(), kWidth);
  EXPECT_EQ(decoded->Height(), kHeight);
}

TEST_F(GlRendererTest, ASecondRendererComesAndGoesWithoutDisturbingTheFirst) {
  {
    // The second renderer lives only inside these braces, so its destruction, too, comes before
    // the first one draws again.
    auto other = GlRenderer::Create({.title = "second", .width = 64, .height = 32, .offscreen = true});
    ASSERT_NE(other, nullptr);
    RenderFrame frame;
    frame.screen.push_back(ScreenRect{.size = {64, 32}, .color = colors::red});
    other->Render(frame);
    EXPECT_EQ(other->Capture().At(10, 10), (Rgba8{255, 0, 0, 255}));
  }
  RenderFrame frame;
  frame.screen.push_back(ScreenRect{.size = Size(), .color = colors::green});
  // Making and destroying another context can change which one is current, so the shared renderer
  // has to draw into its own again. A capture of the wrong target would show in the width, 64
  // instead of 480, or in the colour.
  renderer->Render(frame);
  const Bitmap image = renderer->Capture();
  EXPECT_EQ(image.Width(), kWidth);
  EXPECT_EQ(image.At(kWidth / 2, kHeight / 2), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
}  // namespace qv
