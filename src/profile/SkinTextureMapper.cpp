/*
 * Turns item ids into materials and horn meshes by comparing them with asset names, in tables that
 * Load fills from the skins catalogue. The getters that take an id share one pattern: scan in
 * table order, take the first match, else fall back to the first entry, so an unknown id still
 * dresses a character. The random getters draw from the same tables through RandomElement. Before
 * Load the tables are empty and both kinds of getter return null.
 */
#include "profile/SkinTextureMapper.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "profile/SkinCatalog.h"

namespace quorvix {

QV_COMPONENT(SkinTextureMapper);

namespace {

template <typename Table>
typename Table::value_type RandomElement(const Table& table) {
  // The index below needs at least one element. Range leaves out its upper bound, so a table of 4
  // gives 0 to 3.
  if (table.empty()) return nullptr;
  return table[qv::Random::Range(0, static_cast<int>(table.size()))];
}

}  // namespace

// Each assignment replaces a whole table, so loading again does not append to the earlier entries.
void SkinTextureMapper::Load(const SkinCatalog& catalog) {
  arrayFaceMat = catalog.faces;
  arrayDinoSkinMat = catalog.dinoBodies;
  arrayDragonSkinMat = catalog.dragonBodies;
  arrayBirdSkinMat = catalog.birdBodies;
  arrayHornMesh = catalog.hornMeshes;
  teamDinoMat = catalog.teamDino;
  teamDragonMat = catalog.teamDragon;
  teamBirdMat = catalog.teamBird;
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetMaterialFromArray(const std::string& id,
                                                                      const MaterialTable& arrMat) {
  for (const auto& material : arrMat) {
    const std::string& name = material->Name();
    const size_t underscore = name.rfind('_');
    // The comparison is textual: "Face_Blue_07" has the tail "07", which matches id "07" but not
    // "7".
    const std::string_view tail = underscore == std::string::npos
                                      ? std::string_view(name)
                                      : std::string_view(name).substr(underscore + 1);
    if (tail == id) return material;
  }
  return arrMat.empty() ? nullptr : arrMat.front();
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetFaceMaterial(const std::string& id) const {
  return GetMaterialFromArray(id, arrayFaceMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetDinoSkinMaterial(const std::string& id) const {
  return GetMaterialFromArray(id, arrayDinoSkinMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetDragonSkinMaterial(const std::string& id) const {
  return GetMaterialFromArray(id, arrayDragonSkinMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetBirdSkinMaterial(const std::string& id) const {
  return GetMaterialFromArray(id, arrayBirdSkinMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetHornMat(const std::string& id) const {
  // Id "22" therefore gives the same material here as in GetDragonSkinMaterial.
  return GetMaterialFromArray(id, arrayDragonSkinMat);
}

std::shared_ptr<const qv::Mesh> SkinTextureMapper::GetHornMesh(const std::string& id) const {
  for (const auto& mesh : arrayHornMesh) {
    // A suffix test, looser than the one for materials: "02" fits both "Horn_02" and "Horn102",
    // and the earlier in the table wins.
    if (mesh->Name().ends_with(id)) return mesh;
  }
  return arrayHornMesh.empty() ? nullptr : arrayHornMesh.front();
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetRandomFaceMaterial() const { return RandomElement(arrayFaceMat); }

std::shared_ptr<qv::Material> SkinTextureMapper::GetRandomDinoSkinMaterial() const {
  return RandomElement(arrayDinoSkinMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetRandomDragonSkinMaterial() const {
  return RandomElement(arrayDragonSkinMat);
}

std::shared_ptr<qv::Material> SkinTextureMapper::GetRandomBirdSkinMaterial() const {
  return RandomElement(arrayBirdSkinMat);
}

std::shared_ptr<const qv::Mesh> SkinTextureMapper::GetRandomHornMesh() const { return RandomElement(arrayHornMesh); }

// Drawn independently of GetRandomDragonSkinMaterial, so horn and body may differ in colour.
std::shared_ptr<qv::Material> SkinTextureMapper::GetRandomHornMat() const { return RandomElement(arrayDragonSkinMat); }

}  // namespace quorvix
