#pragma once
// The Crown Steal round's manager: hands out the crowns half a second after the scene starts and
// tells each bot where to go: holders away from the nearest character without a crown while they
// are inside the arena, the others towards the nearest holder, and now and then anyone to a
// random point of the arena's ring. It tells the player's autopilot the same.
#include <optional>
#include <vector>

#include "characters/RoundGuide.h"
#include "core/Pooler.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class Crown;
class CrownStealAI;
class CrownStealGameManager;
class CrownStealPlayer;

class CrownStealManager : public RoundGuide {
 public:
  static constexpr float kHandOutDelay = 0.5f;  // seconds after the scene starts
  static constexpr float kFleeStep = 10;
  static constexpr float kChaseStep = 5;
  static constexpr float kChaseOvershoot = 3;   // the player's autopilot aims this far past a holder
  static constexpr int kChaseChance = 99;       // percent of picks that chase; the rest wander
  static constexpr float kRingInner = 4;        // the ring of wandering points around the centre
  static constexpr float kRingOuter = 29.5f;
  static constexpr float kRingHeight = 0.6f;

  // Crowns in play: 20 in round 1, 10 in round 2, 1 in round 3.
  static int CrownCount(int round);

  qv::Ref<Pooler> pooler;
  qv::Ref<Crown> crownTemplate;
  qv::Ref<CrownStealGameManager> crownStealGameManager;
  std::vector<qv::Ref<CrownStealAI>> listAI;
  qv::Ref<CrownStealPlayer> player;
  qv::Ref<qv::Transform> playerControllerTransform;  // the player's character
  std::vector<qv::Ref<Crown>> listCrown;
  float distanceSquareCharacterEscape = 676;  // 26²: within this of the centre a holder flees
  float square5 = 25;

  // Where the bot whose controller is `characterTransform` goes next.
  qv::Vec3 GetNewDestination(const qv::Transform& characterTransform, bool characterOwnCrown);

  // The spawner's living characters: the bots into listAI, the player into player.
  void CollectCharacters();
  // The first crown to the player with a chance of one half, the others to bots without one.
  void HandOutCrowns(int count);
  // A new crown on the head of `bot`, or of the player when `bot` is null.
  Crown* GiveCrown(CrownStealAI* bot);

  bool HoldsPlayerStill() const override { return false; }
  // The player's chase or escape, without the bots' wandering.
  std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const override;

 protected:
  void Start() override;

 private:
  qv::Routine HandOutAfterDelay();
  // The nearest character whose crown state is not `own`, leaving out `self`; none when there is none.
  std::optional<qv::Vec3> NearestOpposite(qv::Vec3 position, bool own, const qv::Transform* self) const;
  static qv::Vec3 RandomRingPoint();
};

}  // namespace quorvix
