/*
 * Builds each shape through a MeshBuilder and checks the resulting geometry: winding, normals, uv
 * range, bounds, closedness, volume and the way pictures lie on it. One table of shapes with their
 * expected measures feeds two parameterised suites, the second taking only the rows with a volume.
 * The uv orientation test stands apart and has its own table of sides and viewing directions.
 */
#include "platform/render/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace qv {
namespace {

constexpr float kPi = 3.14159265f;

// One shape and its expected measures. The name also becomes the test's suffix, so it must be
// unique and hold only letters, digits and underscores.
struct ShapeCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  Vec3 size;     // expected bounds
  float volume;  // expected enclosed volume; 0 for open surfaces
  // A fraction of the volume, not an absolute amount: 0.03 allows 3 percent, as flat facets only
  // approximate a round surface.
  float volumeTolerance;
};

// Adds up the signed tetrahedra between the origin and each triangle. On a closed mesh the parts
// outside the shape cancel, and outward winding makes the sum positive. The triangle (1,0,0),
// (0,1,0), (0,0,1) adds 1/6.
float SignedVolume(const Mesh& mesh) {
  float volume = 0;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    volume += glm::dot(v[idx[i]].position, glm::cross(v[idx[i + 1]].position, v[idx[i + 2]].position)) / 6.f;
  }
  return volume;
}

using PointKey = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so vertices that share a place but differ in normal or uv, or by a
// rounding error, usually give the same key.
PointKey Quantise(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

class ShapesTest : public testing::TestWithParam<ShapeCase> {
 protected:
  std::shared_ptr<Mesh> Build() const {
    MeshBuilder builder;
    GetParam().build(builder);
    return builder.Build(GetParam().name);
  }
};

TEST_P(ShapesTest, TrianglesFaceTheWayTheirNormalsPoint) {
  auto mesh = Build();
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  ASSERT_FALSE(idx.empty());
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product's length is twice the area. A triangle without area has no facing, so the
    // check below would mean nothing for it.
    ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
    // Only the sign of the dot product matters, so the sum need not be divided by three.
    const Vec3 averageNormal = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(face, averageNormal), 0) << "triangle " << i / 3 << " is wound against its normals";
  }
}

TEST_P(ShapesTest, NormalsAreUnitAndUvsInRange) {
  auto mesh = Build();
  for (const Vertex& vertex : mesh->Vertices()) {
    EXPECT_NEAR(glm::length(vertex.normal), 1.f, 1e-4f);
    EXPECT_GE(vertex.uv.x, -1e-5f);
    EXPECT_LE(vertex.uv.x, 1 + 1e-5f);
    EXPECT_GE(vertex.uv.y, -1e-5f);
    EXPECT_LE(vertex.uv.y, 1 + 1e-5f);
  }
}

TEST_P(ShapesTest, BoundsMatchTheRequestedSize) {
  auto mesh = Build();
  const Vec3 size = mesh->LocalBounds().Size();
  const Vec3 expected = GetParam().size;
  EXPECT_NEAR(size.x, expected.x, 1e-3f);
  EXPECT_NEAR(size.y, expected.y, 1e-3f);
  EXPECT_NEAR(size.z, expected.z, 1e-3f);
  // Size alone would not notice a shape that stands on the origin instead of being centred on it.
  EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.f, 1e-3f);
}

// A fixture of its own lets this suite run on closed shapes only; an open surface has edges
// without a reverse.
class ClosedShapesTest : public ShapesTest {};

TEST_P(ClosedShapesTest, AreWatertightAndEncloseTheirVolume) {
  auto mesh = Build();
  // Every directed edge must meet its reverse: no holes, no flipped neighbours.
  std::map<std::pair<PointKey, PointKey>, int> edges;
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      // Compares positions, not indices, because corners with different normals need separate
      // vertices. The modulo closes the triangle: 0 to 1, 1 to 2, 2 to 0.
      const PointKey from = Quantise(v[idx[i + e]].position), to = Quantise(v[idx[i + (e + 1) % 3]].position);
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    ASSERT_NE(reverse, edges.end()) << "open edge";
    EXPECT_EQ(reverse->second, count);
  }
  // Also catches a mesh that is wholly inside out: its edges still pair up, but its volume is
  // negative.
  EXPECT_NEAR(SignedVolume(*mesh), GetParam().volume, GetParam().volume * GetParam().volumeTolerance);
}

// Pictures (memory tiles, faces, signs) must read upright and unmirrored from the front: the
// texture's top-left, uv (0, 0), lies top-left as seen by someone facing the surface.
TEST(ShapeUvTest, PicturesFaceTheViewerUpright) {
  struct Side {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 normal;        // which vertices to look at
    Vec3 viewerRight;   // world direction that is right for someone facing that side
    Vec3 viewerUp;
  };
  const Side sides[] = {
      {"plane from above", [](MeshBuilder& b) { shapes::Plane(b, {2, 2}); }, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {"box front", [](MeshBuilder& b) { shapes::Box(b, {2, 2, 2}); }, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
      {"box back", [](MeshBuilder& b) { shapes::Box(b, {2, 2, 2}); }, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {"box right", [](MeshBuilder& b) { shapes::Box(b, {2, 2, 2}); }, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {"box top", [](MeshBuilder& b) { shapes::Box(b, {2, 2, 2}); }, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {"hexagon top", [](MeshBuilder& b) { shapes::HexagonPrism(b, 1, 1); }, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Side& side : sides) {
    MeshBuilder builder;
    side.build(builder);
    auto mesh = builder.Build(side.name);
    int checked = 0;
    for (const Vertex& v : mesh->Vertices()) {
      // Keeps normals within about 8 degrees of the wanted side.
      if (glm::dot(v.normal, side.normal) < 0.99f) continue;
      const float right = glm::dot(v.position, side.viewerRight), up = glm::dot(v.position, side.viewerUp);
      // On the hexagon this also skips the two corners on the x axis, leaving the four at (±0.5,
      // ±0.866).
      if (std::abs(right) < 0.4f || std::abs(up) < 0.4f) continue;  // corners only
      EXPECT_EQ(v.uv.x > 0.5f, right > 0) << side.name;
      EXPECT_EQ(v.uv.y < 0.5f, up > 0) << side.name;
      ++checked;
    }
    // Without a minimum, a side whose vertices were all skipped would pass unchecked.
    EXPECT_GE(checked, 3) << side.name;
  }
  MeshBuilder sphere;
  shapes::Sphere(sphere, 1);
  const auto mesh = sphere.Build("sphere");  // a temporary's vertices would die before the loop
  for (const Vertex& v : mesh->Vertices()) {
    if (std::abs(v.position.y) > 0.9f) {
      EXPECT_EQ(v.uv.y < 0.5f, v.position.y > 0);
    }
  }
}

// Area of a regular hexagon with radius 1, about 2.598.
const float kHexArea = 3 * std::sqrt(3.f) / 2;

// The bevelled box shows how a volume is derived. Its core is 1 x 2 x 3 = 6, and the slabs are 2 *
// (2 + 3 + 6) * 0.5 = 11. The quarter cylinders make full ones of total length 1 + 2 + 3 = 6, and
// the eight corners make one sphere of radius 0.5, about 22.24 in all.
std::vector<ShapeCase> AllShapes() {
  return {
      ShapeCase{"Box", [](MeshBuilder& b) { shapes::Box(b, {2, 3, 4}); }, {2, 3, 4}, 24, 1e-5f},
      // Rounded box: inner 1 x 2 x 3 core, face slabs, quarter-cylinder edges and sphere corners.
      ShapeCase{"BevelledBox", [](MeshBuilder& b) { shapes::Box(b, {2, 3, 4}, 0.5f, 4); }, {2, 3, 4},
          6 + 11 * 1.f + kPi * 0.25f * 6 + 4 * kPi / 3 * 0.125f, 0.01f},
      ShapeCase{"FullyRoundBox", [](MeshBuilder& b) { shapes::Box(b, {2, 2, 2}, 1, 6); }, {2, 2, 2},
          4 * kPi / 3, 0.05f},
      ShapeCase{"Sphere", [](MeshBuilder& b) { shapes::Sphere(b, 1.5f); }, {3, 3, 3}, 4 * kPi / 3 * 3.375f, 0.03f},
      ShapeCase{"Capsule", [](MeshBuilder& b) { shapes::Capsule(b, 0.5f, 2); }, {1, 2, 1},
          kPi * 0.25f * 1 + 4 * kPi / 3 * 0.125f, 0.03f},
      ShapeCase{"CapsuleWithoutStraightPart", [](MeshBuilder& b) { shapes::Capsule(b, 0.5f, 1); }, {1, 1, 1},
          4 * kPi / 3 * 0.125f, 0.03f},
      ShapeCase{"Cylinder", [](MeshBuilder& b) { shapes::Cylinder(b, 1, 2); }, {2, 2, 2}, 2 * kPi, 0.02f},
      ShapeCase{"Cone", [](MeshBuilder& b) { shapes::Cone(b, 1, 3); }, {2, 3, 2}, kPi, 0.02f},
      ShapeCase{"HexagonPrism", [](MeshBuilder& b) { shapes::HexagonPrism(b, 1, 0.5f); },
          {2, 0.5f, std::sqrt(3.f)}, kHexArea * 0.5f, 1e-4f},
      ShapeCase{"Ring", [](MeshBuilder& b) { shapes::Ring(b, 1, 2, 0.2f); }, {4, 0.2f, 4}, kPi * 3 * 0.2f, 0.01f},
      ShapeCase{"Plane", [](MeshBuilder& b) { shapes::Plane(b, {4, 6}, 3); }, {4, 0, 6}, 0, 0}};
}

std::vector<ShapeCase> ClosedShapes() {
  std::vector<ShapeCase> closed;
  for (const ShapeCase& shape : AllShapes()) {
    // Drops the plane, whose volume of 0 marks it as open.
    if (shape.volume > 0) closed.push_back(shape);
  }
  return closed;
}

std::string CaseName(const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(AllShapes, ShapesTest, testing::ValuesIn(AllShapes()), CaseName);
INSTANTIATE_TEST_SUITE_P(ClosedShapes, ClosedShapesTest, testing::ValuesIn(ClosedShapes()), CaseName);

}  // namespace
}  // namespace qv
