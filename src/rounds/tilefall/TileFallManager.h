#pragma once
// The Tile Fall floor: at creation each phase draws one of the authored layouts on its own, which
// decides the solid and the falling tiles. It keeps the tiles that have not dropped away, from
// which the bots choose where to step next.
#include <memory>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "rounds/tilefall/TileFall.h"
#include "rounds/tilefall/TileFallData.h"
#include "rounds/tilefall/TileFloor.h"

namespace quorvix {

class TileFallManager : public qv::Component {
 public:
  qv::Ref<qv::Transform> startingPoint;
  qv::Ref<qv::Transform> finishPoint;
  // The phases' tiles in the order the layout values refer to: the floors' tiles when the lists
  // are not given one by one.
  std::vector<qv::Ref<TileFall>> listTileFallPhase1;
  std::vector<qv::Ref<TileFall>> listTileFallPhase2;
  std::vector<qv::Ref<TileFall>> listTileFallPhase3;
  std::vector<qv::Ref<TileFall>> listTileFinish;  // never solid or falling: always there
  qv::Ref<TileFloor> floorPhase1;
  qv::Ref<TileFloor> floorPhase2;
  qv::Ref<TileFloor> floorPhase3;
  qv::Ref<TileFloor> floorFinish;
  std::shared_ptr<qv::Material> tileIdleMat;
  std::shared_ptr<qv::Material> tileRightMat;
  std::shared_ptr<qv::Material> tileWrongMat;
  qv::AnimationCurve fallCurve;
  std::vector<TileFallData> listTileFallData;
  std::vector<qv::Ref<TileFall>> listAllTileVisible;  // every tile that has not dropped away

  // The visible tiles more than 1 unit ahead (in z) of the position, nearest first.
  std::vector<TileFall*> GetListTileBeforePos(qv::Vec3 aiPos) const;
  void OnFoundWrongTile(TileFall& item);
  void OnFoundStaticTile(TileFall& item);

  // The values of one phase of a layout: the strings split at "," (empty pieces dropped) and
  // joined in order. Throws std::invalid_argument on a piece that is no integer.
  static std::vector<int> PhaseValues(const std::vector<std::string>& data);

 protected:
  // Stands after the floors in the scene, so their tiles exist.
  void Awake() override;

 private:
  void LayOut(std::vector<qv::Ref<TileFall>>& tiles, const qv::Ref<TileFloor>& floor, int phase);
};

}  // namespace quorvix
