/*
 * Checks how the items of a frame are grouped into shared draws, without a graphics context. A
 * small Frame helper collects items, runs DrawBatches with a fixed camera and turns the result
 * back into item indices, so each expectation reads as a list of draws. Opaque items may be
 * grouped freely and go nearest first; blended ones must keep their far-to-near order, which
 * limits the sharing. Batches point into the frame's own items, so those must stay unchanged while
 * a result is read.
 */
#include "platform/render/DrawBatches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Shapes.h"

namespace qv {
namespace {

Mat4 At(Vec3 position) { return glm::translate(Mat4(1.f), position); }

// The camera of these frames: at z = -10, looking along +z.
struct Frame {
  RenderFrame frame;
  DrawBatches batches;

  Frame() { frame.camera.position = {0, 0, -10}; }
  // The item keeps pointers to mesh and material, so both must outlive the Frame.
  void Add(const Mesh& mesh, const Material& material, Vec3 position, int subMesh = 0,
           std::optional<Color> colorOverride = std::nullopt) {
    frame.items.push_back(
        {.mesh = &mesh, .material = &material, .model = At(position), .subMesh = subMesh, .colorOverride = colorOverride});
  }
  const std::vector<MeshBatch>& Build() {
    // The combined matrix decides what is in view, the position how far away each item is.
    batches.Build(frame.items, frame.camera.Projection(16.f / 9) * frame.camera.View(), frame.camera.position);
    return batches.Batches();
  }
  // Which items each batch draws, by index in the frame, in drawing order.
  std::vector<std::vector<int>> Draws() {
    std::vector<std::vector<int>> draws;
    for (const MeshBatch& batch : Build()) {
      draws.emplace_back();
      for (const MeshInstance& instance : batches.Instances(batch)) {
        // An instance points at its item inside frame.items, so subtracting the start of the
        // vector gives the index. Adding an item may move the vector, so pointers from an earlier
        // Build() are useless after Add().
        draws.back().push_back(static_cast<int>(instance.item - frame.items.data()));
      }
    }
    return draws;
  }
};

using Draws = std::vector<std::vector<int>>;

TEST(DrawBatchesTest, OpaqueItemsShareADrawByMeshTextureAndWindingWhateverTheirColourNearestFirst) {
  MeshCache meshes;
  const auto cell = meshes.HexagonPrism(1, 0.5f);
  const auto door = meshes.Box({2, 3, 0.3f});
  Material lilac("Lilac", Color::Rgb255(220, 200, 250));
  Material mint("Mint", Color::Rgb255(180, 240, 210));
  Material pictured("Pictured");
  pictured.SetMainTexture(std::make_shared<Texture>("Face", Bitmap(2, 2, {40, 220, 60, 255})));
  Material banded("Banded", Color::Rgb255(220, 200, 250));
  banded.SetEdgeBand(0.3f);
  const auto ball = meshes.Sphere(0.5f);
  Material otherPicture("Other picture");
  otherPicture.SetMainTexture(std::make_shared<Texture>("Face 2", Bitmap(2, 2, {220, 40, 60, 255})));

  struct Case {
    const char* name;
    std::function<void(Frame&)> fill;
    Draws draws;
  };
  const Case cases[] = {
      {"cells of two colours and a tint: one draw, the nearest first",
       [&](Frame& f) {
         // From the camera at z = -10 the distances are 18, about 10.2 and about 14.1, hence the
         // order 1, 2, 0. Neither the second material nor the red override splits the draw, as
         // colour belongs to the instance.
         f.Add(*cell, lilac, {0, 0, 8});
         f.Add(*cell, mint, {2, 0, 0});
         f.Add(*cell, lilac, {-2, 0, 4}, 0, colors::red);
       },
       {{1, 2, 0}}},
      {"two meshes interleaved: a draw each, in the order they first appear",
       [&](Frame& f) {
         f.Add(*door, lilac, {0, 0, 0});
         f.Add(*cell, lilac, {1, 0, 0});
         f.Add(*door, mint, {2, 0, 0});
         f.Add(*cell, mint, {3, 0, 0});
       },
       {{0, 2}, {1, 3}}},
      {"a texture apart from plain colours, and two textures apart",
       [&](Frame& f) {
         f.Add(*cell, pictured, {0, 0, 0});
         f.Add(*cell, lilac, {1, 0, 0});
         f.Add(*cell, otherPicture, {2, 0, 0});
         f.Add(*cell, pictured, {3, 0, 0});
       },
       {{0, 3}, {1}, {2}}},
      {"an edge band apart, except on a mesh without outline",
       [&](Frame& f) {
         f.Add(*cell, lilac, {0, 0, 0});
         f.Add(*cell, banded, {1, 0, 0});
         // The band setting splits the prisms, but a sphere has no outline to draw a band along,
         // so items 2 and 3 stay together.
         f.Add(*ball, lilac, {2, 0, 0});
         f.Add(*ball, banded, {3, 0, 0});
       },
       {{0}, {1}, {2, 3}}},
      {"items outside the view, without material or fully clear draw nothing",
       [&](Frame& f) {
         // Items 0 to 2 drop out for different reasons: behind the camera, no material, and an
         // override with zero alpha. The last one keeps its index, 3.
         f.Add(*cell, lilac, {0, 0, -30});
         f.frame.items.push_back({.mesh = cell.get(), .model = At({1, 0, 0})});
         f.Add(*cell, lilac, {2, 0, 0}, 0, colors::white.WithAlpha(0));
         f.Add(*cell, mint, {3, 0, 0});
       },
       {{3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f;
    c.fill(f);
    EXPECT_EQ(f.Draws(), c.draws);
  }

  Frame mirrored;
  mirrored.Add(*cell, lilac, {0, 0, 0});
  mirrored.Add(*cell, lilac, {2, 0, 0});
  // Scaling x by -1 reverses the winding of the triangles, so this copy cannot share a draw with
  // the first although mesh and material are equal.
  mirrored.frame.items.back().model = glm::scale(At({2, 0, 0}), Vec3(-1, 1, 1));
  EXPECT_EQ(mirrored.Draws(), (Draws{{0}, {1}})) << "a mirrored copy winds the other way";
  EXPECT_TRUE(mirrored.batches.Batches()[1].mirrored);
}

// A character is one mesh with a sub-mesh per material slot, the face textured: each slot of every
// character of that model shares one draw, the face one per picture.
TEST(DrawBatchesTest, EachSlotOfACharacterModelSharesOneDrawAcrossCharacters) {
  MeshBuilder model;
  for (int part = 0; part < 3; ++part) {
    // The first part goes into the sub-mesh a builder starts with, so three parts need only two
    // calls.
    if (part > 0) model.BeginSubMesh();
    shapes::Sphere(model, 0.5f - 0.1f * part, 8, 6);
  }
  const auto body = model.Build("body");
  Material green("Green", Color::Rgb255(80, 220, 120)), blue("Blue", Color::Rgb255(60, 120, 240));
  Material smile("Smile"), frown("Frown");
  smile.SetMainTexture(std::make_shared<Texture>("Smile", Bitmap(2, 2, {250, 250, 250, 255})));
  frown.SetMainTexture(std::make_shared<Texture>("Frown", Bitmap(2, 2, {200, 200, 250, 255})));

  Frame f;
  for (int i = 0; i < 3; ++i) {
    const Material& skin = i == 1 ? blue : green;
    // Slot 1 is the face, frown for the last character and smile for the others; the other slots
    // take the skin. Items are numbered 3 * i + slot, so the faces are 1, 4 and 7, and 7 gets a
    // draw of its own.
    for (int slot = 0; slot < 3; ++slot) f.Add(*body, slot != 1 ? skin : i == 2 ? frown : smile, {2.f * i, 0, 0}, slot);
  }
  ASSERT_EQ(f.Draws(), (Draws{{0, 3, 6}, {1, 4}, {2, 5, 8}, {7}}));
  const auto& batches = f.batches.Batches();
  EXPECT_EQ(batches[1].subMesh, 1);
  // textured names the material whose picture the batch samples and is null for plain colours.
  EXPECT_EQ(batches[1].textured, &smile);
  EXPECT_EQ(batches[3].textured, &frown);
  EXPECT_EQ(batches[0].textured, nullptr);
  // The second instance of the first batch is item 3, the blue character's slot 0.
  EXPECT_EQ(f.batches.Instances(batches[0])[1].item->material, &blue) << "each instance keeps its own colour";
}

// Blended items are drawn far to near; neighbours in that order that share mesh and texture share
// a draw, and nothing else does, so the blending order holds.
TEST(DrawBatchesTest, BlendedItemsDrawFarToNearAndOnlyNeighboursShareADraw) {
  MeshCache meshes;
  const auto cell = meshes.HexagonPrism(1, 0.5f);
  const auto pane = meshes.Box({2, 2, 0.1f});
  Material water("Water", Color::Rgb255(90, 180, 255, 200));
  Material fading("Fading", colors::white.WithAlpha(0.5f));
  Material solid("Solid");

  // The distances of the blended items are about 31 for item 3, 30 for 2, 20 for 1, 16.3 for 5 and
  // 10 for 0. The pane, 1, stands between the cells and splits them into two draws. Items 5 and 0
  // share one although their materials differ, since mesh and lack of texture agree.
  Frame f;
  f.Add(*cell, fading, {0, 0, 0});   // 0: nearest
  f.Add(*pane, water, {0, 0, 10});   // 1: between the cells
  f.Add(*cell, fading, {0, 0, 20});  // 2
  f.Add(*cell, fading, {1, 0, 21});  // 3: farthest
  f.Add(*cell, solid, {3, 0, 5});    // 4: opaque, drawn first
  f.Add(*cell, solid, {3, 0, 6}, 0, colors::red.WithAlpha(0.5f));  // 5: blended by its override, next to 0
  EXPECT_EQ(f.Draws(), (Draws{{4}, {3, 2}, {1}, {5, 0}}));
  for (size_t i = 0; i < f.batches.Batches().size(); ++i) EXPECT_EQ(f.batches.Batches()[i].blended, i > 0);
}

}  // namespace
}  // namespace qv
