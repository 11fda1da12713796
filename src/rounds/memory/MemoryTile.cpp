/*
 * Gives a tile its picture and turns its face and collider on or off together. The manager links
 * itself to the tile first, then deals a type with SetMemoryType; SetActiveFace decides separately
 * whether the picture can be seen and stood on.
 */
#include "rounds/memory/MemoryTile.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "rounds/memory/MemoryMatchingManager.h"

namespace quorvix {

QV_ENUM(MemoryTileType, {"Chicken", MemoryTileType::Chicken}, {"Corgi", MemoryTileType::Corgi},
        {"Dinosaur", MemoryTileType::Dinosaur}, {"Panda", MemoryTileType::Panda},
        {"Penguin", MemoryTileType::Penguin}, {"Pig", MemoryTileType::Pig});
QV_COMPONENT(MemoryTile, fields.Add("memoryMatchingManager", &MemoryTile::memoryMatchingManager)
                             .Add("meshTile", &MemoryTile::meshTile)
                             .Add("meshFaceTile", &MemoryTile::meshFaceTile)
                             .Add("colliderTile", &MemoryTile::colliderTile)
                             .Add("memoryTileType", &MemoryTile::memoryTileType));

void MemoryTile::SetMemoryType(MemoryTileType type) {
  memoryTileType = type;
  // The type is stored before this check, so answers are still judged correctly on a tile that
  // cannot draw its picture.
  if (!meshFaceTile || !memoryMatchingManager) return;
  const auto& pictures = memoryMatchingManager->listMemoryTypeTex;
  const auto index = static_cast<size_t>(type);
  // The material is made once, on the first picture; later turns only change its texture.
  if (!face_) {
    face_ = std::make_shared<qv::Material>("MemoryFace", qv::colors::white);
    meshFaceTile->sharedMaterials = {face_};
  }
  face_->SetMainTexture(index < pictures.size() ? pictures[index] : nullptr);
}

void MemoryTile::SetActiveFace(bool isActive) {
  if (meshFaceTile) meshFaceTile->gameObject().SetActive(isActive);
  if (colliderTile) colliderTile->SetEnabled(isActive);
}

bool MemoryTile::FaceShown() const { return meshFaceTile && meshFaceTile->gameObject().activeSelf(); }

}  // namespace quorvix
