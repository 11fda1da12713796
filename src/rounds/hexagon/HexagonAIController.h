#pragma once
// The Hexagon bot's controller: it walks paths of cells handed out by the floor's strategy, sets
// off every cell it lands on, jumps over a cell that fell from its path and plans again on the
// floor it drops to. A fall into the water below -116 reports it out; there is no respawn.
#include <optional>
#include <vector>

#include "characters/BaseAIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "rounds/hexagon/HexCell.h"

namespace quorvix {

class HexagonAIController : public BaseAIController {
 public:
  static constexpr float kFallHeight = -116;
  static constexpr float kOtherLayerHeight = 14;  // a destination this far above or below lies on another floor
  static constexpr float kJumpOverDelay = 0.35f;  // seconds from aiming past a fallen cell to the jump

  bool forceJump = false;
  qv::Ref<qv::GameObject> curCell;          // the last ordinary cell stood on
  std::optional<std::vector<HexCell*>> path;  // none until the first plan, and again after a jump
  qv::Ref<qv::ParticlePlayer> WaterSplash;

  void GetNewDestination() override;
  // Once a jump over a fallen cell is due; the path is dropped with the answer.
  bool ReadyToJump() override;
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;

 protected:
  void Start() override;
  void RespawnCheck() override;

 private:
  void GetPath();
  bool DestinationOnOtherLayer() const;
};

}  // namespace quorvix
