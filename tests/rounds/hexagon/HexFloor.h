#pragma once
// A hexagon floor built in code from a one-cell template, in a world with physics and the
// round's managers, for the grid and bot tests.
#include <string>

#include "characters/CourseFixture.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/render/scene/MeshRenderer.h"
#include "rounds/hexagon/HexGrid.h"

namespace quorvix::test {

class HexFloor : public Course {
 protected:
  HexGrid& AddGrid(int mapSize, bool startingGround = false, qv::Vec3 position = {0, 0, 0}) {
    qv::World::ConstructionScope scope(world);
    if (!cellTemplate) {
      cellTemplate = &world.CreateObject("Cell Template");
      cellTemplate->SetActive(false);
      cellTemplate->SetTag("HexCell");
      cellTemplate->AddComponent<qv::CylinderCollider>().height = 1;
      world.CreateObject("Top", &cellTemplate->transform()).AddComponent<qv::MeshRenderer>();
    }
    qv::GameObject& object = world.CreateObject(startingGround ? "Starting Ground" : "Floor");
    if (startingGround) object.SetTag("StartingGround");
    object.transform().SetPosition(position);
    auto& grid = object.AddComponent<HexGrid>();
    grid.mapSize = mapSize;
    grid.StartingGround = startingGround;
    grid.hexagonCellTemplate = cellTemplate;
    grid.ColorM = std::make_shared<qv::Material>("Floor");
    return grid;
  }

  static HexCell& CellAt(HexGrid& grid, float x, float z) { return grid.hexCells.at(CubeIndex(x, z).ToString()); }

  qv::GameObject* cellTemplate = nullptr;
};

}  // namespace quorvix::test
