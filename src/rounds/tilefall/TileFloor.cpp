#include "rounds/tilefall/TileFloor.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"

namespace quorvix {

QV_COMPONENT(TileFloor, fields.Add("tileTemplate", &TileFloor::tileTemplate)
                            .Add("columns", &TileFloor::columns)
                            .Add("rows", &TileFloor::rows)
                            .Add("spacing", &TileFloor::spacing));

void TileFloor::Awake() {
  tiles.clear();
  if (!tileTemplate) return;
  const float left = -0.5f * spacing.x * static_cast<float>(columns - 1);
  const float near = -0.5f * spacing.y * static_cast<float>(rows - 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      qv::GameObject& tile = world().Instantiate(*tileTemplate, &transform());
      tile.SetActive(true);
      tile.transform().SetLocalPosition(
          {left + spacing.x * static_cast<float>(column), 0, near + spacing.y * static_cast<float>(row)});
      tiles.emplace_back(tile.GetComponent<TileFall>());
    }
  }
}

}  // namespace quorvix
