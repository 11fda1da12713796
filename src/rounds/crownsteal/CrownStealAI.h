#pragma once
// The Crown Steal bot's brain: without a crown it chases the nearest holder, with one it runs from
// the nearest character without one, and it takes a new destination from the round's manager on
// arrival and at least every 3 s.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealAIController.h"

namespace quorvix {


class CrownStealAI : public BaseAI {
 public:
  static constexpr float kArrivedSqr = 6.25f;      // 2.5², horizontal
  static constexpr float kFirstDestinationDelay = 3;  // seconds after the bot is enabled
  static constexpr float kNewDestinationMin = 0.2f;   // after losing its crown, seconds
  static constexpr float kNewDestinationMax = 1;

  qv::Ref<CrownStealAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  bool Starting = true;
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s
  bool hasCrown = false;
  qv::Ref<Crown> crownTransform;
  qv::Ref<qv::Transform> crownHolderTransform;
  float timeStartMoveToDest = 0;
  float timeLimitMoveToDest = 3;
  float timeHoldCrown = 0;  // seconds, over the whole round

  // Nothing when a crown is held already.
  void EquipCrown(Crown& crown);
  void UnequipCrown();
  bool HasCrown() const { return hasCrown; }
  Crown* GetCrownEquiped() const { return crownTransform.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace quorvix
