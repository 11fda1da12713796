#pragma once
// The waves of Block Party walls. Its children are the waves, in order; each holds its rows (the
// last one in two groups, gaps first, other blocks second). From scene start, whatever the round's
// countdown, it releases one wave after another, each faster than the one before and spaced so
// that the walls keep the same distance apart, and starts over once the last wave is out and
// LastChild has risen above -30. It also paints the waves: the blocks to jump in materials[0],
// the others in a colour per wave (the last wave's pair by pair).
//
// As the round's guide it tells the player's side which opening of the next wall to stand in and
// when a low block is coming.
#include <memory>
#include <optional>
#include <vector>

#include "characters/RoundGuide.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"

namespace quorvix {

class ObstacleMover;

class ObstacleManager : public RoundGuide {
 public:
  static constexpr float kRestartBelow = -30;  // LastChild's local height the restart waits out
  static constexpr float kSpotRadius = 0.4f;

  // Shared by all rows, read by each row when it is released.
  static inline float rotationSpd = 0;
  static inline float MovementSpd = 0;
  static inline float heightToRotate = 0;

  int index = 0;  // next wave to release
  float rotateSpeed = 1;
  float movingSpeed = 4;
  float height = 0;
  float IncreaseEachRound = 0.25f;
  float timeDelay = 3.5f;
  float Distance = 0;  // between waves, in units
  qv::Ref<qv::Transform> LastChild;
  std::vector<std::shared_ptr<qv::Material>> materials;
  int childCount = 0;

  // The rows of a wave (both groups of the last one), inactive ones included.
  std::vector<ObstacleMover*> RowsOf(int wave) const;

  bool HoldsPlayerStill() const override { return false; }
  // The middle of the nearest opening of the next wall, at the field's middle depth; a gap counts
  // as nearer than a low block, which must be jumped.
  std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const override;
  // An opening's lane is narrow: the spot is its middle.
  float SpotRadius() const override { return kSpotRadius; }
  std::optional<Hurdle> NextHurdle(qv::Vec3 from) const override;

 protected:
  void Start() override;

 private:
  static constexpr float kGapPreference = 3;  // units a gap may lie farther than a low block and still win
  static constexpr float kPassedBehind = 1;   // units past a character after which a wall no longer counts

  qv::Routine ReleaseWaves();
  qv::Routine Paint();
  const std::shared_ptr<qv::Material>& RandomColour() const;
  // The upright row that reaches `from` next, if any.
  const ObstacleMover* NextWall(qv::Vec3 from) const;
};

}  // namespace quorvix
