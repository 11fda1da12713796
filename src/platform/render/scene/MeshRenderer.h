#pragma once
// Draws a mesh at its object's transform with one shared material per sub-mesh slot. Changing a
// shared material changes every renderer that uses it; dressing a character swaps slots.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qv {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // slot i draws sub-mesh i
  bool castShadow = true;
  // Drawn instead beyond lowDetailDistance from the camera: the same sub-meshes in fewer
  // triangles, since a crowd far away costs the rasteriser as much as one close up.
  std::shared_ptr<const Mesh> lowDetailMesh;
  float lowDetailDistance = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The deforming body of a character; the dressing code finds a character's model through it.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace qv
