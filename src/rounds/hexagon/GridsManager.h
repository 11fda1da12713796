#pragma once
// The scene's registry of hexagon grids: which grid a touched cell belongs to.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "rounds/hexagon/HexGrid.h"

namespace quorvix {

class GridsManager : public qv::Component {
 public:
  // The scene's registry; a new object "GridsManager" carries one when the scene has none.
  static GridsManager* Instance();

  std::vector<qv::Ref<HexGrid>> hexGrids;

  // The grid whose object is the cell's parent; null when none is.
  HexGrid* GetGrid(const qv::GameObject& cell) const;

 protected:
  // Grids build their cells at creation, before anyone asks for them.
  void Awake() override;

 private:
  static inline qv::Ref<GridsManager> instance_;
};

}  // namespace quorvix
