#pragma once
// The Soccer bot's brain. It plays one of the two balls, spreading the side's bots over both
// (a ball with few followers draws the next bot for a while), runs round the ball to get behind it
// as seen from the pit it attacks and then runs it in. Of a side's bots playing one ball, the two
// nearest go for it and the others guard their own pit from a spot between it and the ball, until
// the ball comes close to that pit. Now and then a bot wanders off for a few seconds.
#include <map>
#include <set>
#include <vector>

#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "core/CharacterSpawning.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/math/Bounds.h"
#include "rounds/soccer/SoccerAIController.h"

namespace quorvix {

class SoccerAI : public BaseAI, public TeamMember {
 public:
  static constexpr float timeCheckShouldWandering = 10;  // seconds
  static constexpr int rateWandering = 30;               // per cent
  static constexpr float minTimeWandering = 4;
  static constexpr float maxTimeWandering = 9.5f;
  static constexpr float kPatrolSeconds = 3;
  static constexpr float kPatrolInset = 5;        // units in from the starting ground's edges
  static constexpr float kPatrolHeight = 1.5f;
  static constexpr float kForceFollowAfter = 3;   // seconds of the round clock
  static constexpr float kForceFollowSeconds = 5;
  static constexpr size_t kFollowersWanted = 3;   // a ball with fewer draws the next bot
  static constexpr float kAimSpread = 2;          // units of random offset around an aim point
  static constexpr float kWanderX = 17;
  static constexpr float kWanderZ = 25;
  static constexpr int kAttackersPerBall = 2;     // of a side's bots on one ball, these many go for it
  static constexpr float kGuardShare = 0.5f;      // a guard stands this share of the way from the ball to its pit
  static constexpr float kDangerDistance = 14;    // units in z from its own pit within which all go for the ball
  static constexpr float kFenceMargin = 2.5f;     // destinations keep this far inside the side fences
  static constexpr float kStuckDistance = 0.5f;   // units a bot must make in kStuckSeconds
  static constexpr double kStuckSeconds = 1;

  qv::Ref<SoccerAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float timer = 0;
  float randTime = 0;
  qv::Vec3 patrolPos{0};
  qv::Bounds startGround;
  float PerceiveHeight = 0;
  qv::Ref<qv::GameObject> ball;
  bool IsForceFollow = false;
  bool isWandering = false;
  qv::Vec3 vecWanderingTarget{0};

  // For every ball, the roster indexes of the bots playing it.
  static inline std::map<const qv::GameObject*, std::set<int>> ballFollowers;

  // Where a character of teamId at p runs to play the ball: the ball itself when it is behind the
  // ball as seen from the pit it attacks, else the point of its side's aim group on its own side
  // of the ball (the ball's parent holds the ball, team 0's group and team 1's group, each of two
  // points), which leads round the ball.
  static qv::Vec3 AimPoint(int teamId, qv::Vec3 p, const qv::GameObject& ball);
  // Where a guard of teamId stands: between the ball and its own pit, whose line lies at ownLineZ.
  static qv::Vec3 GuardPoint(qv::Vec3 ballPosition, float ownLineZ);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ChooseDestination(qv::Vec3 p);
  void PickBall(qv::Vec3 p, qv::GameObject& a, qv::GameObject& b);
  // Of this side's bots on the same ball, at least kAttackersPerBall are nearer to it.
  bool Guards(qv::Vec3 p, qv::Vec3 ballPosition) const;
  float OwnLineZ() const;
  void NewPatrolPos();
  // A bot that makes no way for a while: on some ground (pinned between a ball and a wall, or
  // sliding down the ball's side) it hops, and in the air, where a bot does not turn (caught on
  // another bot's shoulder against a wall), it is turned towards its target.
  void Unstick(qv::Vec3 p);
  qv::Routine Patrol();
  qv::Routine Wandering();

  qv::Vec3 stuckSince_{0};
  double stuckTime_ = 0;

  static inline std::vector<qv::Ref<SoccerAI>> playing_;  // enabled brains
};

}  // namespace quorvix
