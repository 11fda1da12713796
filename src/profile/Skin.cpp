/*
 * Bundles the model type, materials and horn mesh of a character, and recolours it for a team by
 * swapping material pointers for those of the SkinTextureMapper.
 */
#include "profile/Skin.h"

#include "platform/log/Log.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {

Skin::Skin(CharacterModelType characterModelType, std::shared_ptr<qv::Material> faceMat,
           std::shared_ptr<qv::Material> skinMat, std::shared_ptr<const qv::Mesh> hornMesh,
           std::shared_ptr<qv::Material> hornMat)
    : characterModelType(characterModelType),
      faceMat(std::move(faceMat)),
      skinMat(std::move(skinMat)),
      hornMesh(std::move(hornMesh)),
      hornMat(std::move(hornMat)) {}

void Skin::SetTeam(int teamId) {
  const SkinTextureMapper* mapper = SkinTextureMapper::Instance();
  if (!mapper) {
    qv::log::Warning("Skin: no SkinTextureMapper for the team colours");
    return;
  }
  // The bird table is the starting choice; dino and dragon replace it below.
  const SkinTextureMapper::MaterialTable* table = &mapper->teamBirdMat;
  if (characterModelType == CharacterModelType::Dino) table = &mapper->teamDinoMat;
  if (characterModelType == CharacterModelType::Dragon) table = &mapper->teamDragonMat;
  // The sign is tested first, because a negative team cast to size_t would become a huge number.
  if (teamId < 0 || static_cast<size_t>(teamId) >= table->size()) {
    qv::log::Warning("Skin: there is no team ", teamId, " colour");
    return;
  }
  const std::shared_ptr<qv::Material>& teamMat = (*table)[teamId];
  // Only this skin's pointer changes; the material it held before keeps its colour for other
  // skins.
  skinMat = teamMat;
  if (characterModelType == CharacterModelType::Dragon) hornMat = teamMat;
}

}  // namespace quorvix
