#include "rounds/hexagon/HexDestinationGetter.h"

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
  // The last cell of the list comes up only when it is the only one.
  const auto pick = qv::Random::Below(qv::Random::ThreadGenerator(), static_cast<uint32_t>(inRange.size() - 1));
  return grid->GetLine(curCell, *inRange[pick]->Cell);
}

}  // namespace quorvix
