#pragma once
// A picture tile of the memory board or of the wall behind it. Its face shows the picture; only a
// tile showing its face has a collider, so with the floor gone only the shown tiles hold.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "rounds/memory/MemoryTileType.h"

namespace quorvix {

class MemoryMatchingManager;

class MemoryTile : public qv::Component {
 public:
  qv::Ref<MemoryMatchingManager> memoryMatchingManager;
  qv::Ref<qv::MeshRenderer> meshTile;
  qv::Ref<qv::MeshRenderer> meshFaceTile;
  qv::Ref<qv::Collider> colliderTile;
  MemoryTileType memoryTileType = MemoryTileType::Chicken;

  void SetMemoryType(MemoryTileType type);
  void SetActiveFace(bool isActive);
  bool FaceShown() const;

 private:
  std::shared_ptr<qv::Material> face_;  // this tile's own, so that its picture is its own
};

}  // namespace quorvix
