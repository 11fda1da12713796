/*
 * Checks the generated character meshes by what can be measured without drawing them: sub-mesh
 * counts, bounding boxes, normals and texture coordinates. It covers the bodies in fine and coarse
 * detail, the horns, and the object tree that holds the three models. Slot counts and the order of
 * children are written out as numbers, so a change to the builder's layout has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/render/scene/MeshRenderer.h"
#include "profile/CharacterModelBuilder.h"

namespace quorvix {
namespace {

// The face sub-mesh of a body: its vertices, for checking how the picture lands on the head.
std::vector<qv::Vertex> SlotVertices(const qv::Mesh& mesh, int slot) {
  // A slot the mesh does not have throws here, so a wrong slot number cannot pass as an empty
  // list.
  const qv::SubMesh& range = mesh.SubMeshes().at(slot);
  std::vector<qv::Vertex> vertices;
  for (uint32_t i = range.indexStart; i < range.indexStart + range.indexCount; ++i) {
    // Read through the index buffer, so a vertex shared by several triangles comes back several
    // times. That does no harm to checks made on each vertex by itself.
    vertices.push_back(mesh.Vertices()[mesh.Indices()[i]]);
  }
  return vertices;
}

TEST(CharacterModelBuilderTest, BodiesHaveTheSlotsDressingFills) {
  // Each sub-mesh takes one material: the dragon's five match the five shared materials expected
  // on its body in the holder test.
  EXPECT_EQ(CharacterModelBuilder::DinoBodyMesh()->SubMeshes().size(), 4u);
  EXPECT_EQ(CharacterModelBuilder::DragonBodyMesh()->SubMeshes().size(), 5u);
  EXPECT_EQ(CharacterModelBuilder::BirdBodyMesh()->SubMeshes().size(), 2u);
}

// Far characters switch to the coarse body: dressing must find the same slots and the same outline.
TEST(CharacterModelBuilderTest, CoarseBodiesKeepTheSlotsAndOutlineWithFewerTriangles) {
  using Detail = CharacterModelBuilder::Detail;
  const struct {
    const char* model;
    // Holds the function and not a mesh, so that one row can build the same body in both details.
    std::shared_ptr<const qv::Mesh> (*body)(Detail);
  } cases[] = {{"dino", CharacterModelBuilder::DinoBodyMesh},
               {"dragon", CharacterModelBuilder::DragonBodyMesh},
               {"bird", CharacterModelBuilder::BirdBodyMesh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const auto fine = c.body(Detail::Fine);
    const auto coarse = c.body(Detail::Coarse);
    // Has to match exactly, since materials are assigned by slot and a missing slot would shift or
    // drop one.
    ASSERT_EQ(coarse->SubMeshes().size(), fine->SubMeshes().size());
    // Asks for fewer than half the indices: a fine body with 3000 needs a coarse one with under
    // 1500.
    EXPECT_LT(coarse->Indices().size() * 2, fine->Indices().size());
    // The distance between matching corners of the two boxes takes in all three axes, so the
    // outline may move by less than 0.1 at either corner when the detail switches.
    EXPECT_NEAR(qv::Distance(coarse->LocalBounds().Min(), fine->LocalBounds().Min()), 0, 0.1f);
    EXPECT_NEAR(qv::Distance(coarse->LocalBounds().Max(), fine->LocalBounds().Max()), 0, 0.1f);
  }
}

TEST(CharacterModelBuilderTest, FacesReadUprightFromTheFront) {
  struct Case {
    const char* model;
    std::shared_ptr<const qv::Mesh> mesh;
    int faceSlot;
  };
  const Case cases[] = {{"dino", CharacterModelBuilder::DinoBodyMesh(), CharacterModelBuilder::kFaceSlotDino},
                        {"dragon", CharacterModelBuilder::DragonBodyMesh(), CharacterModelBuilder::kFaceSlotDragon},
                        {"bird", CharacterModelBuilder::BirdBodyMesh(), CharacterModelBuilder::kFaceSlotBird}};
  for (const Case& c : cases) {
    for (const qv::Vertex& v : SlotVertices(*c.mesh, c.faceSlot)) {
      // Holds for every vertex of the face, while the 0.01 margins below pick out only those at
      // the picture's edges. A mirrored picture would put its left column at negative x and fail
      // there.
      EXPECT_GT(v.normal.z, 0.f) << c.model << ": the face looks forward (+z)";
      // Picture rows run from the top; picture columns from the viewer's left, which is +x
      // for a viewer facing the character.
      if (v.uv.y < 0.01f) {
        EXPECT_GT(v.position.y, 0.9f) << c.model;
      }
      if (v.uv.x < 0.01f) {
        EXPECT_GT(v.position.x, 0.1f) << c.model;
      }
      if (v.uv.x > 0.99f) {
        EXPECT_LT(v.position.x, -0.1f) << c.model;
      }
    }
  }
}

// With forward at +z, a tail shows in the smallest z, a beak in the largest z and wings in the
// width along x, so the boxes alone are enough to tell the models apart.
TEST(CharacterModelBuilderTest, ModelsAreToldApartBySilhouette) {
  const qv::Bounds dino = CharacterModelBuilder::DinoBodyMesh()->LocalBounds();
  const qv::Bounds dragon = CharacterModelBuilder::DragonBodyMesh()->LocalBounds();
  const qv::Bounds bird = CharacterModelBuilder::BirdBodyMesh()->LocalBounds();
  EXPECT_LT(dino.Min().z, -1.f) << "the dino's tail reaches back";
  EXPECT_GT(dragon.Size().x, dino.Size().x + 0.4f) << "the dragon's wings spread wider";
  EXPECT_GT(bird.Max().z, 0.7f) << "the bird's beak sticks out in front";
  EXPECT_GT(bird.Min().z, -1.f) << "the bird has no long tail";
}

TEST(CharacterModelBuilderTest, EveryHornShapeBuildsAndUnknownOnesDoNot) {
  for (const char* shape : {"nub", "twin", "spike", "curved", "triple", "antler", "crown", "ram"}) {
    const auto horn = CharacterModelBuilder::BuildHornMesh(shape, std::string("Horn_") + shape);
    ASSERT_NE(horn, nullptr) << shape;
    EXPECT_EQ(horn->SubMeshes().size(), 1u) << shape;
    // The horn stands on y = 0 of its own mesh and may sink at most 0.1 below it.
    EXPECT_GE(horn->LocalBounds().Min().y, -0.1f) << shape << " stands on the head";
  }
  // An unknown shape gives null and no substitute horn, so a caller has to check the result before
  // using it.
  EXPECT_EQ(CharacterModelBuilder::BuildHornMesh("tentacle", "Horn_X"), nullptr);
}

TEST(CharacterModelBuilderTest, HolderCarriesTheThreeModelsInOrder) {
  qv::World world;
  qv::GameObject& character = world.CreateObject("Character");
  qv::GameObject& holder = CharacterModelBuilder::BuildModelHolder(character.transform());
  ASSERT_EQ(holder.transform().parent(), &character.transform());
  ASSERT_EQ(holder.transform().childCount(), 3);
  EXPECT_EQ(holder.transform().GetChild(0).gameObject().name(), "Dino");
  EXPECT_EQ(holder.transform().GetChild(1).gameObject().name(), "Dragon");
  EXPECT_EQ(holder.transform().GetChild(2).gameObject().name(), "Bird");
  const auto dragonRenderers =
      holder.transform().GetChild(1).gameObject().GetComponentsInChildren<qv::SkinnedMeshRenderer>(true);
  ASSERT_EQ(dragonRenderers.size(), 2u);
  // The horn has one slot and the dragon's body five, so the material counts show which renderer
  // is which.
  EXPECT_EQ(dragonRenderers[0]->sharedMaterials.size(), 1u) << "the horn comes first";
  EXPECT_EQ(dragonRenderers[1]->sharedMaterials.size(), 5u);
  const auto* first = character.GetComponentInChildren<qv::SkinnedMeshRenderer>();
  ASSERT_NE(first, nullptr);
  // A renderer sits two levels below the holder, with the model object in between.
  EXPECT_EQ(first->transform().parent()->parent(), &holder.transform());
}

}  // namespace
}  // namespace quorvix
