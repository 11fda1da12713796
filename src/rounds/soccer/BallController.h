#pragma once
// One of the two Soccer balls: a dynamic body that characters push by running into it, held to a
// top speed and slowed a little every frame. A ball that drops into a pit scores for the side
// attacking that pit, is out of play for a while and comes back at the centre spot. Its two aim
// groups (the points the bots of each side run round the ball to) travel with it.
#include <array>

#include "characters/KickableBall.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace quorvix {

class SoccerGameManager;

class BallController : public KickableBall {
 public:
  static constexpr float kMaxRiseSpeed = 8;     // units per second
  static constexpr float kGoalHeight = -5;      // a ball below this has dropped into a pit
  static constexpr float kRespawnSeconds = 3;
  static constexpr qv::Vec3 kRespawnPosition{0, 5, 0};

  qv::Ref<SoccerGameManager> soccerGameManager;
  float SlowDownImpact = 0.01f;  // share of the velocity lost each frame
  float MaxVelocity = 15;        // units per second
  float PushFactor = 100;        // newtons of a touch's push, across and up
  qv::Ref<qv::Transform> LeftTargets;   // team 0's aim group
  qv::Ref<qv::Transform> RightTargets;  // team 1's aim group
  qv::Ref<qv::Rigidbody> rig;
  qv::Vec3 leftOffset{0};
  qv::Vec3 rightOffset{0};
  bool IsRespawningBall = false;
  std::array<qv::Ref<qv::GameObject>, 2> lastPlayerEachTeamTouch;

  // This frame's velocity from v: at most maxVelocity fast, rising at most kMaxRiseSpeed, then
  // slowed by the share slowDown.
  static qv::Vec3 LimitVelocity(qv::Vec3 v, float maxVelocity, float slowDown);
  // The side a ball that drops at z scores for: team 0 attacks the pit where z > 0.
  static int ScoringTeam(float z) { return z > 0 ? 0 : 1; }

  void OnHit(qv::GameObject& goHit, qv::Vec3 hitNormal, qv::Vec3 hitPoint, int teamId) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Respawn();
};

}  // namespace quorvix
