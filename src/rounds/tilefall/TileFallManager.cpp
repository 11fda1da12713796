#include "rounds/tilefall/TileFallManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_STRUCT(TileFallData, fields.Add("dataPhase1", &TileFallData::dataPhase1)
                            .Add("dataPhase2", &TileFallData::dataPhase2)
                            .Add("dataPhase3", &TileFallData::dataPhase3));
QV_COMPONENT(TileFallManager, fields.Add("startingPoint", &TileFallManager::startingPoint)
                                  .Add("finishPoint", &TileFallManager::finishPoint)
                                  .Add("listTileFallPhase1", &TileFallManager::listTileFallPhase1)
                                  .Add("listTileFallPhase2", &TileFallManager::listTileFallPhase2)
                                  .Add("listTileFallPhase3", &TileFallManager::listTileFallPhase3)
                                  .Add("listTileFinish", &TileFallManager::listTileFinish)
                                  .Add("floorPhase1", &TileFallManager::floorPhase1)
                                  .Add("floorPhase2", &TileFallManager::floorPhase2)
                                  .Add("floorPhase3", &TileFallManager::floorPhase3)
                                  .Add("floorFinish", &TileFallManager::floorFinish)
                                  .Add("tileIdleMat", &TileFallManager::tileIdleMat)
                                  .Add("tileRightMat", &TileFallManager::tileRightMat)
                                  .Add("tileWrongMat", &TileFallManager::tileWrongMat)
                                  .Add("fallCurve", &TileFallManager::fallCurve)
                                  .Add("listTileFallData", &TileFallManager::listTileFallData));

std::vector<int> TileFallManager::PhaseValues(const std::vector<std::string>& data) {
  std::vector<int> values;
  for (const std::string& piece : data) {
    for (int32_t value : ToolUtils::SplitStringToArrayInt(piece, ',')) values.push_back(value);
  }
  return values;
}

void TileFallManager::Awake() {
  LayOut(listTileFallPhase1, floorPhase1, 1);
  LayOut(listTileFallPhase2, floorPhase2, 2);
  LayOut(listTileFallPhase3, floorPhase3, 3);
  if (listTileFinish.empty() && floorFinish) listTileFinish = floorFinish->tiles;
  listAllTileVisible.clear();
  for (const auto* phase : {&listTileFallPhase1, &listTileFallPhase2, &listTileFallPhase3, &listTileFinish}) {
    listAllTileVisible.insert(listAllTileVisible.end(), phase->begin(), phase->end());
  }
}

void TileFallManager::LayOut(std::vector<qv::Ref<TileFall>>& tiles, const qv::Ref<TileFloor>& floor, int phase) {
  if (tiles.empty() && floor) tiles = floor->tiles;
  if (tiles.empty()) return;
  if (listTileFallData.empty()) {
    qv::log::Error("TileFallManager: no layouts; phase ", phase, " stays solid");
    return;
  }
  // Each phase draws on its own, so two rounds rarely share a floor.
  const int drawn = qv::Random::Range(0, static_cast<int>(listTileFallData.size()));
  const TileFallData& layout = listTileFallData[drawn];
  const std::vector<int> values =
      PhaseValues(phase == 1 ? layout.dataPhase1 : phase == 2 ? layout.dataPhase2 : layout.dataPhase3);
  if (values.size() < tiles.size()) {
    qv::log::Error("TileFallManager: layout ", drawn, " gives phase ", phase, " ", values.size(), " values for ",
                   tiles.size(), " tiles; the rest stay solid");
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i]) tiles[i]->Initial(*this, i >= values.size() || values[i] == 1);
  }
}

std::vector<TileFall*> TileFallManager::GetListTileBeforePos(qv::Vec3 aiPos) const {
  std::vector<TileFall*> ahead;
  for (const qv::Ref<TileFall>& tile : listAllTileVisible) {
    if (tile && tile->transform().position().z > aiPos.z + 1) ahead.push_back(tile.Get());
  }
  auto horizontalSqr = [aiPos](const TileFall* tile) {
    const qv::Vec3 d = tile->transform().position() - aiPos;
    return d.x * d.x + d.z * d.z;
  };
  std::stable_sort(ahead.begin(), ahead.end(),
                   [&](const TileFall* a, const TileFall* b) { return horizontalSqr(a) < horizontalSqr(b); });
  return ahead;
}

void TileFallManager::OnFoundWrongTile(TileFall& item) {
  std::erase_if(listAllTileVisible, [&item](const qv::Ref<TileFall>& tile) { return tile == &item; });
}

void TileFallManager::OnFoundStaticTile(TileFall&) {}

}  // namespace quorvix
