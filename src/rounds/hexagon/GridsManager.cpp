/*
 * Finds the floor a cell belongs to by comparing the cell's direct parent with the grids collected
 * in Awake. That list is a snapshot: nothing here adds a grid created afterwards.
 */
#include "rounds/hexagon/GridsManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace quorvix {

QV_COMPONENT(GridsManager);

GridsManager* GridsManager::Instance() {
  // The static reference can outlive the object it points to, so a registry that is gone or about
  // to be destroyed is replaced by a fresh search.
  if (GridsManager* existing = instance_.Get(); existing && !existing->gameObject().IsDestroyRequested()) {
    return existing;
  }
  qv::World& world = qv::World::Current();
  GridsManager* found = world.FindObjectOfType<GridsManager>();
  if (!found) found = &world.CreateObject("GridsManager").AddComponent<GridsManager>();
  instance_ = found;
  return found;
}

void GridsManager::Awake() {
  hexGrids.clear();
  for (HexGrid* grid : world().FindObjectsOfType<HexGrid>(true)) hexGrids.emplace_back(grid);
}

HexGrid* GridsManager::GetGrid(const qv::GameObject& cell) const {
  const qv::Transform* parent = cell.transform().parent();
  if (!parent) return nullptr;
  for (const qv::Ref<HexGrid>& grid : hexGrids) {
    // An entry may have become empty since Awake, hence the test before the comparison.
    if (grid && &grid->gameObject() == &parent->gameObject()) return grid.Get();
  }
  return nullptr;
}

}  // namespace quorvix
