#pragma once
// One navigation target of the bots: a renderer whose position is the point and whose world box is
// the area random points are drawn in, plus the door and gap-block flags of the maps that use them.
#include "platform/engine/Object.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {

class Destination {
 public:
  Destination() = default;
  Destination(bool isDoorDash, qv::MeshRenderer* renderer);
  Destination(qv::MeshRenderer* renderer, bool isBlankBlock);

  bool GetDoorDash() const { return IsDoorDash; }
  qv::MeshRenderer* GetMeshRenderer() const { return MeshRenderer.Get(); }
  bool IsDoorSolid() const { return isSolid; }
  bool HasCollideWDoor() const { return HasCollied; }
  void SetDoorProperties(bool isSolid);

  bool IsDoorDash = false;
  bool isBlankBlock = false;
  qv::Ref<qv::MeshRenderer> MeshRenderer;
  bool isSolid = false;
  bool HasCollied = false;
};

}  // namespace quorvix
