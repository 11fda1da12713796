/*
 * Turns the loaded skin tables into named sprites that paint themselves on demand. Register walks
 * the tables, takes an id from each entry's name and hands SpriteLibrary a sprite name with a
 * small painting function. When such a function runs, it looks its materials and meshes up again
 * by id, sets them on a model or a lone horn, and paints them through a camera built from one of
 * three fixed framings. The functions hold ids, not materials, so the tables are consulted twice:
 * for the names at registration and for the assets at painting.
 */
#include "profile/ItemPictures.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/render/MeshPainter.h"
#include "platform/render/SpriteLibrary.h"
#include "profile/CharacterModelBuilder.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {
namespace {

using MaterialPtr = std::shared_ptr<const qv::Material>;

// How a picture looks at its subject.
struct Framing {
  qv::Vec3 eye;
  qv::Vec3 target;
  float fieldOfView;
};

// The whole model, turned a little so its tail, wings or crest show beside it.
constexpr Framing kWholeModel{{0, 1.25f, 4.6f}, {0, 0.95f, 0}, 30};
// The eye is at height 1.05 and the target at 0.98, so over a distance of 2.7 the view dips only
// slightly and the face is seen almost straight on.
constexpr Framing kHead{{0, 1.05f, 2.7f}, {0, 0.98f, 0}, 30};
constexpr Framing kHorn{{0, 0.55f, 2.1f}, {0, 0.32f, 0}, 28};
constexpr float kModelYawDegrees = -28;
constexpr float kHornYawDegrees = -35;
const char* const kHornColourShape = "03";  // the curling horn shows a colour best

// The view direction is target minus eye; for the whole model that is (0, -0.3, -4.6), a gentle
// look downwards. A framing needs an eye apart from its target, or there is no direction to turn
// to.
qv::Camera CameraFor(const Framing& framing) {
  qv::Camera camera;
  camera.position = framing.eye;
  camera.rotation = qv::LookRotation(framing.target - framing.eye);
  camera.verticalFov = framing.fieldOfView;
  // The framings above keep eye and target between about 2 and 5 units apart, well inside this
  // range.
  camera.nearPlane = 0.1f;
  camera.farPlane = 50;
  return camera;
}

qv::Mat4 Turned(float yawDegrees) { return glm::mat4_cast(qv::AngleAxis(yawDegrees, qv::axis::up)); }

qv::Bitmap Paint(const std::vector<qv::PaintedMesh>& meshes, const Framing& framing) {
  return qv::MeshPainter::Paint(meshes, CameraFor(framing), ItemPictures::kPictureSize);
}

// Until a mapper exists, a default-built one takes its place, so callers need no null check. It is
// static because the returned reference must outlive the call.
const SkinTextureMapper& Tables() {
  static const SkinTextureMapper empty;
  return SkinTextureMapper::Instance() ? *SkinTextureMapper::Instance() : empty;
}

// The model dressed as Skin says, with the horn on the dragon.
std::vector<qv::PaintedMesh> DressedModel(CharacterModelType model, MaterialPtr body, MaterialPtr face,
                                          std::shared_ptr<const qv::Mesh> hornMesh, MaterialPtr hornColour) {
  // The materials are listed in the order of the mesh's parts, so the face has to keep its slot:
  // third on the dragon and the dino, second on the bird.
  const qv::Mat4 turned = Turned(kModelYawDegrees);
  switch (model) {
    case CharacterModelType::Dragon:
      // glm::translate multiplies on the right, so the horn is first moved to its place on the
      // unturned dragon and then turned together with it.
      return {{CharacterModelBuilder::DragonBodyMesh(), {body, body, face, body, body}, turned},
              {std::move(hornMesh), {std::move(hornColour)},
               glm::translate(turned, CharacterModelBuilder::kDragonHornPosition)}};
    case CharacterModelType::Bird: return {{CharacterModelBuilder::BirdBodyMesh(), {body, face}, turned}};
    case CharacterModelType::Dino: break;
  }
  return {{CharacterModelBuilder::DinoBodyMesh(), {body, body, face, body}, turned}};
}

qv::Bitmap PaintModel(CharacterModelType model, const std::string& bodyId) {
  const SkinTextureMapper& tables = Tables();
  const MaterialPtr body = model == CharacterModelType::Dragon ? tables.GetDragonSkinMaterial(bodyId)
                           : model == CharacterModelType::Bird ? tables.GetBirdSkinMaterial(bodyId)
                                                               : tables.GetDinoSkinMaterial(bodyId);
  // The default horn is passed for every model, but DressedModel uses it on the dragon alone.
  return Paint(DressedModel(model, body, tables.GetFaceMaterial(SkinManager::FACE_ID_DEFAULT),
                            tables.GetHornMesh(SkinManager::HORN_MESH_ID_DEFAULT),
                            tables.GetHornMat(SkinManager::HORN_MAT_ID_DEFAULT)),
               kWholeModel);
}

qv::Bitmap PaintFace(const std::string& faceId) {
  const SkinTextureMapper& tables = Tables();
  const MaterialPtr body = tables.GetDinoSkinMaterial(SkinManager::DINO_SKIN_ID_DEFAULT);
  // The identity matrix leaves the dino unturned, and the default body fills the other slots, so
  // these pictures differ only in the face.
  return Paint({{CharacterModelBuilder::DinoBodyMesh(), {body, body, tables.GetFaceMaterial(faceId), body}, qv::Mat4(1)}},
               kHead);
}

qv::Bitmap PaintHorn(std::shared_ptr<const qv::Mesh> mesh, MaterialPtr colour) {
  return Paint({{std::move(mesh), {std::move(colour)}, Turned(kHornYawDegrees)}}, kHorn);
}

// The id of a table entry: the name's tail after its last '_'.
std::string IdOf(const std::string& name) {
  // "Face_03" would give "03"; a name without an underscore is its own id. Two entries of one
  // table with the same tail would ask for the same sprite name.
  const size_t underscore = name.rfind('_');
  return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

void AddBodies(InventoryItemType type, CharacterModelType model, const SkinTextureMapper::MaterialTable& table) {
  for (const auto& material : table) {
    const std::string id = IdOf(material->Name());
    // The function copies model and id because it runs after this loop's variables are gone.
    qv::SpriteLibrary::AddPainted(ItemPictures::SpriteName(type, id), [model, id] { return PaintModel(model, id); });
  }
}

}  // namespace

std::string ItemPictures::SpriteName(InventoryItemType type, const std::string& id) {
  const char* kind = "Face";
  switch (type) {
    case InventoryItemType::DinoSkin: kind = "DinoSkin"; break;
    case InventoryItemType::DragonSkin: kind = "DragonSkin"; break;
    case InventoryItemType::BirdSkin: kind = "BirdSkin"; break;
    case InventoryItemType::Horn: kind = "Horn"; break;
    case InventoryItemType::HornSkin: kind = "HornSkin"; break;
    case InventoryItemType::Emoji: kind = "Emoji"; break;
    case InventoryItemType::Face: break;
  }
  return std::string("Item_") + kind + "_" + id;
}

std::string ItemPictures::ModelSpriteName(CharacterModelType model) {
  switch (model) {
    case CharacterModelType::Dragon: return "Model_Dragon";
    case CharacterModelType::Bird: return "Model_Bird";
    case CharacterModelType::Dino: break;
  }
  return "Model_Dino";
}

void ItemPictures::Register() {
  const SkinTextureMapper& tables = Tables();
  for (const auto& face : tables.arrayFaceMat) {
    const std::string id = IdOf(face->Name());
    qv::SpriteLibrary::AddPainted(SpriteName(InventoryItemType::Face, id), [id] { return PaintFace(id); });
  }
  AddBodies(InventoryItemType::DinoSkin, CharacterModelType::Dino, tables.arrayDinoSkinMat);
  AddBodies(InventoryItemType::DragonSkin, CharacterModelType::Dragon, tables.arrayDragonSkinMat);
  AddBodies(InventoryItemType::BirdSkin, CharacterModelType::Bird, tables.arrayBirdSkinMat);
  for (const auto& mesh : tables.arrayHornMesh) {
    const std::string id = IdOf(mesh->Name());
    qv::SpriteLibrary::AddPainted(SpriteName(InventoryItemType::Horn, id), [id] {
      return PaintHorn(Tables().GetHornMesh(id), Tables().GetHornMat(SkinManager::HORN_MAT_ID_DEFAULT));
    });
  }
  // Horn colours are listed from the dragon's body table, so each dragon body id is also passed to
  // GetHornMat as a horn colour.
  for (const auto& colour : tables.arrayDragonSkinMat) {
    const std::string id = IdOf(colour->Name());
    qv::SpriteLibrary::AddPainted(SpriteName(InventoryItemType::HornSkin, id), [id] {
      return PaintHorn(Tables().GetHornMesh(kHornColourShape), Tables().GetHornMat(id));
    });
  }
  qv::SpriteLibrary::AddPainted(ModelSpriteName(CharacterModelType::Dino), [] {
    return PaintModel(CharacterModelType::Dino, SkinManager::DINO_SKIN_ID_DEFAULT);
  });
  qv::SpriteLibrary::AddPainted(ModelSpriteName(CharacterModelType::Dragon), [] {
    return PaintModel(CharacterModelType::Dragon, SkinManager::DRAGON_SKIN_ID_DEFAULT);
  });
  qv::SpriteLibrary::AddPainted(ModelSpriteName(CharacterModelType::Bird), [] {
    return PaintModel(CharacterModelType::Bird, SkinManager::BIRD_SKIN_ID_DEFAULT);
  });
}

}  // namespace quorvix
