#include "rounds/hexagon/HexDestinationGetter.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "rounds/hexagon/GridsManager.h"

namespace quorvix {

QV_COMPONENT(HexDestinationGetter);

std::vector<HexCell*> HexDestinationGetter::GetDestination(qv::GameObject& curCell) {
  HexGrid* grid = GridsManager::Instance()->GetGrid(curCell);
  if (!grid) return {};
  std::vector<HexCell*> inRange = grid->GetHexInRange(curCell, kRange);
  if (inRange.empty()) return {};
  Destinations = inRange;
  // Of a few draws, the first line that crosses no fallen cell: across a hole a bot must jump or
  // drop. The last cell of the list comes up only when it is the only one.
  std::vector<HexCell*> line;
  for (int draw = 0; draw < kDraws; ++draw) {
    const auto pick = qv::Random::Below(qv::Random::ThreadGenerator(), static_cast<uint32_t>(inRange.size() - 1));
    line = grid->GetLine(curCell, *inRange[pick]->Cell);
    if (std::all_of(line.begin() + 1, line.end(), [](const HexCell* cell) { return cell && cell->isAlive; })) break;
  }
  return line;
}

}  // namespace quorvix
