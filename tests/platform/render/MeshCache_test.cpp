/*
 * Checks that the mesh cache returns one shared mesh for equal shape parameters and separate
 * meshes for different ones, and that the meshes have indices, a simpler far version where
 * expected, and an outline of upright sides. Each test makes its own cache, so pointer comparisons
 * and the entry count depend only on the requests in that test.
 */
#include "platform/render/MeshCache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

TEST(MeshCacheTest, SameParametersShareOneMesh) {
  MeshCache cache;
  auto first = cache.HexagonPrism(1.5f, 0.4f);
  EXPECT_EQ(cache.HexagonPrism(1.5f, 0.4f), first);
  EXPECT_NE(cache.HexagonPrism(1.5f, 0.5f), first);
  EXPECT_NE(cache.Cylinder(1.5f, 0.4f, 6), first);
  // Four requests leave three entries, because the repeated prism adds none.
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(MeshCacheTest, SizesThatDifferOnlyInTheLastDigitsAreDifferentMeshes) {
  MeshCache cache;
  // The two literals round to neighbouring floats, one and two steps of about 1.19e-7 above 1, so
  // a key made from a few printed decimals would merge them.
  auto a = cache.Box({1.0000001f, 1, 1});
  auto b = cache.Box({1.0000002f, 1, 1});
  EXPECT_NE(a, b);
}

TEST(MeshCacheTest, EveryShapeIsAvailable) {
  MeshCache cache;
  for (auto mesh : {cache.Box({1, 1, 1}, 0.1f), cache.Sphere(1), cache.Capsule(0.5f, 2), cache.Cylinder(1, 1),
                    cache.Cone(1, 1), cache.HexagonPrism(1, 1), cache.Ring(1, 2, 0.1f), cache.Plane({1, 1})}) {
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->Indices().empty()) << mesh->Name();
  }
}

TEST(MeshCacheTest, ABevelledBoxDrawsFarAwayAsItsPlainBox) {
  MeshCache cache;
  const auto bevelled = cache.Box({2, 1, 4}, 0.2f);
  ASSERT_EQ(bevelled->FarMesh(), cache.Box({2, 1, 4}));
  EXPECT_LT(bevelled->FarMesh()->Indices().size() * 4, bevelled->Indices().size());
  EXPECT_GT(bevelled->FarDistance(), 20);
  EXPECT_EQ(cache.Box({2, 1, 4})->FarMesh(), nullptr);
  EXPECT_EQ(cache.Box({2, 1, 4}, 0.2f), bevelled);
}

// The outline marks where ground ends: the upright sides of boxes and prisms, bevelled or not;
// round shapes and flat planes have none.
TEST(MeshCacheTest, TheOutlineIsTheUprightSidesOfTheShape) {
  MeshCache cache;
  struct Case {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    size_t sides;
    float nearest;  // the smallest side offset
    float farthest;
  };
  // Box offsets are half extents: 2 x 1 x 4 gives 1 and 2. A hexagon of radius 1 has its sides at
  // cos 30 degrees, 0.866.
  const Case cases[] = {
      {"box", cache.Box({2, 1, 4}), 4, 1, 2},
      {"bevelled box", cache.Box({2, 1, 4}, 0.2f), 4, 1, 2},
      {"hexagon prism", cache.HexagonPrism(1, 0.5f), 6, 0.866f, 0.866f},
      {"cylinder", cache.Cylinder(1, 1), 0, 0, 0},
      {"sphere", cache.Sphere(1), 0, 0, 0},
      {"plane", cache.Plane({4, 4}), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& outline = c.mesh->Outline();
    ASSERT_EQ(outline.size(), c.sides);
    // Without sides, nearest would keep its start value of 1e9 and fail against the expected 0.
    if (outline.empty()) continue;
    float nearest = 1e9f, farthest = 0;
    for (const Mesh::OutlineSide& side : outline) {
      EXPECT_NEAR(glm::length(side.direction), 1, 1e-4f);
      nearest = std::min(nearest, side.offset);
      farthest = std::max(farthest, side.offset);
    }
    EXPECT_NEAR(nearest, c.nearest, 1e-3f);
    EXPECT_NEAR(farthest, c.farthest, 1e-3f);
  }
}

}  // namespace
}  // namespace qv
