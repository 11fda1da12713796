#pragma once
// One door of a Door Dash row: two halves that stand still until the row has chosen, then settle
// as free bodies (breakable) or fixed ones (solid). The first character to touch it tells the
// destination registry what the door is, so that the bots learn it.
#include <optional>

#include "characters/IBreakableDoor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class DoorDash : public IBreakableDoor {
 public:
  static constexpr float kSettleSeconds = 2;
  static constexpr float kBurstSeconds = 1.5f;  // a burst half is gone after this
  static constexpr float kBurstRise = 0.5f;     // share of burstSpeed a burst half rises with

  qv::Ref<qv::Transform> leftDoor;
  qv::Ref<qv::Transform> rightDoor;
  // Shown once the door has been found solid, so that the player can read what the bots know.
  qv::Ref<qv::GameObject> SolidDoor;
  bool isSolid = false;
  bool startSetKinematic = false;  // raised by the row once it has chosen
  bool firstContact = true;
  bool splitVersion = true;
  float burstSpeed = 6;  // units per second each loose half flies off with, away from the runner

  bool TryBreak(qv::Vec3 position, qv::Rigidbody* test) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  qv::Routine Settle();
  void Burst(qv::Vec3 from);
  qv::Routine ClearHalves();

  std::optional<qv::Vec3> burstFrom;  // where the runner stood who broke the door
};

}  // namespace quorvix
