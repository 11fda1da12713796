#pragma once
// The player's input component in Crown Steal: the player's own, plus the crown he may wear and
// the time he has worn one.
#include "characters/ExamplePlayer.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "rounds/crownsteal/Crown.h"

namespace quorvix {


class CrownStealPlayer : public ExamplePlayer {
 public:
  bool hasCrown = false;
  qv::Ref<Crown> crownTransform;                 // the crown held
  qv::Ref<qv::Transform> crownHolderTransform;   // on the head, where a crown sits
  float timeHoldCrown = 0;                       // seconds, over the whole round

  // Nothing when a crown is held already.
  void EquipCrown(Crown& crown);
  void UnequipCrown();
  bool HasCrown() const { return hasCrown; }
  Crown* GetCrownEquiped() const { return crownTransform.Get(); }

 protected:
  void Update() override;
};

}  // namespace quorvix
