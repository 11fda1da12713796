#pragma once
// The appearance asset tables, one instance per process: ids (two-digit texts) to materials and
// horn meshes. Filled from the skins catalogue before SkinManager is created.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Singleton.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace quorvix {

class SkinCatalog;

class SkinTextureMapper : public qv::Singleton<SkinTextureMapper> {
 public:
  using MaterialTable = std::vector<std::shared_ptr<qv::Material>>;
  using MeshTable = std::vector<std::shared_ptr<const qv::Mesh>>;

  void Load(const SkinCatalog& catalog);

  // The first material whose name after its last '_' (the whole name without one) equals `id`;
  // the table's first material when none does, null for an empty table.
  static std::shared_ptr<qv::Material> GetMaterialFromArray(const std::string& id, const MaterialTable& arrMat);

  std::shared_ptr<qv::Material> GetFaceMaterial(const std::string& id) const;
  std::shared_ptr<qv::Material> GetDinoSkinMaterial(const std::string& id) const;
  std::shared_ptr<qv::Material> GetDragonSkinMaterial(const std::string& id) const;
  std::shared_ptr<qv::Material> GetBirdSkinMaterial(const std::string& id) const;
  // Horn colours and dragon bodies are one table.
  std::shared_ptr<qv::Material> GetHornMat(const std::string& id) const;
  // The first mesh whose name ends with `id`; the first mesh when none does.
  std::shared_ptr<const qv::Mesh> GetHornMesh(const std::string& id) const;

  // Uniform over the table (engine random source); null for an empty table.
  std::shared_ptr<qv::Material> GetRandomFaceMaterial() const;
  std::shared_ptr<qv::Material> GetRandomDinoSkinMaterial() const;
  std::shared_ptr<qv::Material> GetRandomDragonSkinMaterial() const;
  std::shared_ptr<qv::Material> GetRandomBirdSkinMaterial() const;
  std::shared_ptr<const qv::Mesh> GetRandomHornMesh() const;
  std::shared_ptr<qv::Material> GetRandomHornMat() const;

  int GetFaceCount() const { return static_cast<int>(arrayFaceMat.size()); }
  int GetDinoSkinCount() const { return static_cast<int>(arrayDinoSkinMat.size()); }
  int GetDragonSkinCount() const { return static_cast<int>(arrayDragonSkinMat.size()); }
  int GetBirdSkinCount() const { return static_cast<int>(arrayBirdSkinMat.size()); }
  int GetHornMeshCount() const { return static_cast<int>(arrayHornMesh.size()); }
  int GetHornMatCount() const { return static_cast<int>(arrayDragonSkinMat.size()); }

  MaterialTable arrayFaceMat;
  MaterialTable arrayDinoSkinMat;
  MaterialTable arrayDragonSkinMat;
  MaterialTable arrayBirdSkinMat;
  MeshTable arrayHornMesh;
  MaterialTable teamDinoMat;
  MaterialTable teamDragonMat;
  MaterialTable teamBirdMat;
};

}  // namespace quorvix
