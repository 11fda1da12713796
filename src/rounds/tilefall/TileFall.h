#pragma once
// One tile of the Tile Fall floor. Nothing shows whether it holds until someone stands on it: a
// solid tile turns to the "right" look and stays, a falling one to the "wrong" look and drops.
#include "characters/SteppedGround.h"
#include "platform/engine/Object.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {

class TileFallManager;

class TileFall : public SteppedGround {
 public:
  static constexpr float kLookDelaySeconds = 0.05f;
  static constexpr float kFallSeconds = 4;
  static constexpr float kFallHeight = -100;

  qv::Ref<qv::MeshRenderer> meshTile;
  qv::Ref<TileFallManager> tileFallManager;
  bool isStaticTile = true;
  bool isTouched = false;

  void Initial(TileFallManager& manager, bool isStatic);
  // The look follows after the delay: idle untouched, "right" touched and solid, "wrong" touched and falling.
  void SetTileType(bool isStatic, bool touched, float timeDelayChangeMaterial);
  // The first touch only.
  void OnTileHit();

  void OnSteppedOn(qv::Collider& collider) override;
  // Untouched tiles are unknown, touched solid ones safe; a touched falling tile is on its way down.
  bool Intact(const qv::Collider& collider) override;

 private:
  void ApplyLook();
};

}  // namespace quorvix
