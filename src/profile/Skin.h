#pragma once
// A character's appearance, shared by reference (std::shared_ptr): holders of the player's live skin
// see every change at once. Materials and meshes are shared assets, never copied.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "profile/CharacterModelType.h"

namespace quorvix {

class Skin {
 public:
  Skin() = default;
  Skin(CharacterModelType characterModelType, std::shared_ptr<qv::Material> faceMat,
       std::shared_ptr<qv::Material> skinMat, std::shared_ptr<const qv::Mesh> hornMesh,
       std::shared_ptr<qv::Material> hornMat);

  // Team colours of the mapper (team 0 or 1): the body, and on a dragon the horn too. Meant for
  // copies: roster skins and the player's skin keep their own colours. An unknown team changes nothing.
  void SetTeam(int teamId);

  CharacterModelType characterModelType = CharacterModelType::Dino;
  std::shared_ptr<qv::Material> faceMat;
  std::shared_ptr<qv::Material> skinMat;
  std::shared_ptr<const qv::Mesh> hornMesh;  // shown on the dragon only
  std::shared_ptr<qv::Material> hornMat;     // shown on the dragon only
};

}  // namespace quorvix
