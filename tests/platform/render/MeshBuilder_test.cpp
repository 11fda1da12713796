/*
 * Checks how MeshBuilder joins parts into one mesh and which index lists Mesh refuses. Parts are
 * built in their own builders, appended with a transform, and turned into a mesh by Build; the
 * tests then look at winding, normals and sub-mesh ranges.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Shapes.h"

namespace qv {
namespace {

// Sums the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the result is positive when the triangles are wound outwards and negative when they are
// wound inwards.
float SignedVolume(const Mesh& mesh) {
  float volume = 0;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    volume += glm::dot(v[idx[i]].position, glm::cross(v[idx[i + 1]].position, v[idx[i + 2]].position)) / 6.f;
  }
  return volume;
}

TEST(MeshBuilderTest, MirroredPartsStayFacingOutwards) {
  MeshBuilder box;
  shapes::Box(box, {1, 1, 1});
  MeshBuilder model;
  // A negative scale reverses the winding of every triangle. Unless Append turns them back, the
  // unit box would measure -1 instead of 1.
  model.Append(box, glm::scale(Mat4(1.f), Vec3(-1, 1, 1)));  // a left part made from a right one
  auto mesh = model.Build("mirrored");
  EXPECT_NEAR(SignedVolume(*mesh), 1.f, 1e-5f);
  for (const Vertex& v : mesh->Vertices()) EXPECT_GT(glm::dot(v.normal, v.position), 0);
}

TEST(MeshBuilderTest, AppendMovesPositionsAndTurnsNormals) {
  MeshBuilder plane;
  shapes::Plane(plane, {1, 1});
  MeshBuilder model;
  // The matrices apply from right to left. Scaling takes x from 0.5 to 1, the turn carries the
  // upward normal to (0, 0, -1), and the shift puts every vertex at z = 5.
  const Mat4 transform = glm::translate(Mat4(1.f), Vec3(0, 0, 5)) * glm::mat4_cast(AngleAxis(-90, axis::right)) *
                         glm::scale(Mat4(1.f), Vec3(2, 1, 1));
  model.Append(plane, transform);
  auto mesh = model.Build("wall");
  for (const Vertex& v : mesh->Vertices()) {
    EXPECT_NEAR(v.position.z, 5.f, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.x), 1.f, 1e-5f);  // scaled before turning
    EXPECT_NEAR(glm::dot(v.normal, Vec3(0, 0, -1)), 1.f, 1e-5f);
  }
}

TEST(MeshBuilderTest, SubMeshesSplitTheIndicesBySlot) {
  MeshBuilder body, face;
  shapes::Sphere(body, 1, 8, 6);
  shapes::Plane(face, {1, 1});
  MeshBuilder model;
  model.Append(body);
  model.BeginSubMesh();
  model.BeginSubMesh();  // an empty slot would be a renderer slot drawing nothing; it is not added
  model.Append(face);
  auto mesh = model.Build("character");
  ASSERT_EQ(mesh->SubMeshes().size(), 2u);
  EXPECT_EQ(mesh->SubMeshes()[0].indexStart, 0u);
  EXPECT_EQ(mesh->SubMeshes()[1].indexStart, mesh->SubMeshes()[0].indexCount);
  // The undivided plane is two triangles, hence six indices.
  EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 6u);
  EXPECT_EQ(mesh->SubMeshes()[0].indexCount + mesh->SubMeshes()[1].indexCount, mesh->Indices().size());
}

TEST(MeshTest, RejectsIndicesBeyondItsVertices) {
  EXPECT_THROW(Mesh("bad", {Vertex{}, Vertex{}}, {0, 1, 2}), std::out_of_range);
  // Both indices are in range here; it is their number, not a multiple of three, that is rejected.
  EXPECT_THROW(Mesh("bad", {Vertex{}}, {0, 0}), std::invalid_argument);
}

TEST(MeshTest, EveryMeshHasItsOwnId) {
  MeshBuilder b;
  shapes::Plane(b, {1, 1});
  // The two meshes match in name and geometry, so the id cannot be derived from either. Build may
  // also be called twice on one builder.
  EXPECT_NE(b.Build("a")->Id(), b.Build("a")->Id());
}

}  // namespace
}  // namespace qv
