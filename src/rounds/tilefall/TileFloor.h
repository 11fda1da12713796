#pragma once
// Builds a floor of tiles at creation: `rows` rows of `columns` copies of the template, `spacing`
// apart and centred on its object, row by row from the near one (lowest z), each row from the
// left. Scene files name the floor instead of every tile.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "rounds/tilefall/TileFall.h"

namespace quorvix {

class TileFloor : public qv::Component {
 public:
  qv::Ref<qv::GameObject> tileTemplate;
  int columns = 0;
  int rows = 0;
  qv::Vec2 spacing{4, 4};  // units between tile centres across (x) and along (z)

  std::vector<qv::Ref<TileFall>> tiles;  // in build order

 protected:
  void Awake() override;
};

}  // namespace quorvix
