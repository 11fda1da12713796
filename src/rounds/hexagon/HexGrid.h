#pragma once
// A floor of hexagonal cells, built at creation from its cell template: a hexagon of size mapSize
// (the starting ground adds mapSize cells to each of its two outer rows). A cell stood on sinks,
// shakes, whitens and fades, and is gone 1.2 s after its first touch.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/SteppedGround.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "rounds/hexagon/CubeIndex.h"
#include "rounds/hexagon/HexCell.h"
#include "rounds/hexagon/HexMetric.h"

namespace quorvix {

class HexGrid : public SteppedGround {
 public:
  static constexpr float kSinkSeconds = 0.1f;
  static constexpr float kWarnSeconds = 0.5f;
  static constexpr float kShakeSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kVanishAfterFadeStart = 0.6f;

  int mapSize = 0;
  qv::Ref<qv::GameObject> hexagonCellTemplate;
  std::unordered_map<std::string, HexCell> hexCells;
  bool StartingGround = false;
  std::array<CubeIndex, 6> directions{CubeIndex(1, -1, 0), CubeIndex(1, 0, -1), CubeIndex(0, 1, -1),
                                      CubeIndex(-1, 1, 0), CubeIndex(-1, 0, 1), CubeIndex(0, -1, 1)};
  float radius = HexMetric::outerRadius;
  float innerRadius = HexMetric::innerRadius;
  std::shared_ptr<qv::Material> ColorM;

  // Starts the fall of a touched cell once; cells already touched are left alone.
  void TriggerDestroy(qv::GameObject& cell);
  // The living cells within `range` steps of the cell, the cell itself left out.
  std::vector<HexCell*> GetHexInRange(qv::GameObject& cell, int range);
  // The cells from start to end, both included, dead ones too.
  std::vector<HexCell*> GetLine(qv::GameObject& start, qv::GameObject& end);
  std::vector<CubeIndex> GetNeighbors(CubeIndex index);
  HexCell* Find(CubeIndex index);
  // The cube index of an object lying on this grid.
  CubeIndex IndexOf(const qv::GameObject& object) const;

  void OnSteppedOn(qv::Collider& collider) override;
  bool Intact(const qv::Collider& collider) override;

 protected:
  void Awake() override;

 private:
  void CreateCell(int x, int z);
  qv::Routine Vanish(qv::Ref<qv::MeshRenderer> renderer);
};

}  // namespace quorvix
