#pragma once
// The appearance assets, read from the catalogue file (assets/catalog/skins.json): named materials
// whose names end with their ids, face pictures painted from their styles, and horn meshes.
// Table order is the file's order.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace quorvix {

class SkinCatalog {
 public:
  using MaterialTable = std::vector<std::shared_ptr<qv::Material>>;

  // Nothing (with an error line naming the entry) for text that is not a valid catalogue.
  static std::optional<SkinCatalog> Parse(std::string_view json);
  static std::optional<SkinCatalog> LoadFile(const std::filesystem::path& file);

  MaterialTable faces;
  MaterialTable dinoBodies;
  MaterialTable dragonBodies;  // also the horn colours
  MaterialTable birdBodies;
  std::vector<std::shared_ptr<const qv::Mesh>> hornMeshes;
  MaterialTable teamDino;
  MaterialTable teamDragon;
  MaterialTable teamBird;
};

}  // namespace quorvix
