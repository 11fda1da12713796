/*
 * Checks that the cache returns the same mesh for the same shape and exact parameters, and a
 * separate one otherwise.
 */
#include "platform/render/MeshCache.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MeshCacheTest, SameParametersShareOneMesh) {
  MeshCache cache;
  auto first = cache.HexagonPrism(1.5f, 0.4f);
  EXPECT_EQ(cache.HexagonPrism(1.5f, 0.4f), first);
  EXPECT_NE(cache.HexagonPrism(1.5f, 0.5f), first);
  // A six-sided cylinder with the same radius and height still has its own entry, so the kind of
  // shape is part of the key.
  EXPECT_NE(cache.Cylinder(1.5f, 0.4f, 6), first);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(MeshCacheTest, SizesThatDifferOnlyInTheLastDigitsAreDifferentMeshes) {
  MeshCache cache;
  // These literals round to neighbouring floats. A key made from text with six digits would read 1
  // for both and merge them.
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

}  // namespace
}  // namespace qv
