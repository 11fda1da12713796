#include "rounds/tilefall/TileFall.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"
#include "rounds/tilefall/TileFallManager.h"

namespace quorvix {

QV_COMPONENT(TileFall, fields.Add("meshTile", &TileFall::meshTile).Add("isStaticTile", &TileFall::isStaticTile));

void TileFall::Initial(TileFallManager& manager, bool isStatic) {
  tileFallManager = &manager;
  isTouched = false;
  isStaticTile = isStatic;
  SetTileType(isStatic, false, 0);
}

void TileFall::SetTileType(bool isStatic, bool touched, float timeDelayChangeMaterial) {
  isStaticTile = isStatic;
  isTouched = touched;
  if (timeDelayChangeMaterial <= 0) {
    ApplyLook();
    return;
  }
  ToolUtils::DelayFunction(*this, [this] { ApplyLook(); }, timeDelayChangeMaterial);
}

void TileFall::ApplyLook() {
  if (!meshTile || !tileFallManager) return;
  const TileFallManager& manager = *tileFallManager;
  const auto& look = !isTouched ? manager.tileIdleMat : isStaticTile ? manager.tileRightMat : manager.tileWrongMat;
  if (look) meshTile->sharedMaterials = {look};
}

void TileFall::OnTileHit() {
  if (isTouched) return;
  SetTileType(isStaticTile, true, kLookDelaySeconds);
  if (!tileFallManager) return;
  if (isStaticTile) {
    tileFallManager->OnFoundStaticTile(*this);
    return;
  }
  tileFallManager->OnFoundWrongTile(*this);
  qv::Vec3 below = transform().position();
  below.y = kFallHeight;
  qv::GameObject& tile = gameObject();
  qv::TweenService::Get()
      .Move(transform(), below, kFallSeconds)
      .SetCurve(tileFallManager->fallCurve)
      .OnComplete([&tile] { tile.SetActive(false); });
}

void TileFall::OnSteppedOn(qv::Collider&) { OnTileHit(); }

bool TileFall::Intact(const qv::Collider&) { return !isTouched || isStaticTile; }

}  // namespace quorvix
