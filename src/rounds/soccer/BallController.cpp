/*
 * Limits the ball's speed, reports goals and puts the ball back in play after a delay. OnHit
 * records the last toucher of each team and pushes the ball; Update uses that record to credit a
 * goal when the ball drops below goal height, and Respawn clears it. The two target transforms
 * follow the ball at their starting offsets.
 */
#include "rounds/soccer/BallController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "profile/ToolUtils.h"
#include "rounds/soccer/SoccerGameManager.h"

namespace quorvix {

QV_COMPONENT(BallController, fields.Add("soccerGameManager", &BallController::soccerGameManager)
                                 .Add("SlowDownImpact", &BallController::SlowDownImpact)
                                 .Add("MaxVelocity", &BallController::MaxVelocity)
                                 .Add("PushFactor", &BallController::PushFactor)
                                 .Add("LeftTargets", &BallController::LeftTargets)
                                 .Add("RightTargets", &BallController::RightTargets)
                                 .Add("rig", &BallController::rig));

// Caps the overall speed, then the rise, then damps: with a limit of 10 and a slowdown of 0.1,
// (20, 0, 0) becomes (9, 0, 0). Capping the rise changes y alone, so a steep shot is flattened.
qv::Vec3 BallController::LimitVelocity(qv::Vec3 v, float maxVelocity, float slowDown) {
  if (qv::Magnitude(v) > maxVelocity) v = qv::Normalized(v) * maxVelocity;
  if (v.y > kMaxRiseSpeed) v.y = kMaxRiseSpeed;
  return v * (1 - slowDown);
}

void BallController::Awake() {
  if (!rig) rig = GetComponent<qv::Rigidbody>();
}

void BallController::Start() {
  if (!soccerGameManager) soccerGameManager = world().FindObjectOfType<SoccerGameManager>();
  const qv::Vec3 position = transform().position();
  if (LeftTargets) leftOffset = LeftTargets->position() - position;
  if (RightTargets) rightOffset = RightTargets->position() - position;
}

void BallController::Update() {
  if (rig) rig->SetVelocity(LimitVelocity(rig->velocity(), MaxVelocity, SlowDownImpact));
  const qv::Vec3 position = transform().position();
  // The ball stays low until it respawns; the flag keeps one goal from being counted on every
  // frame of that wait.
  if (position.y < kGoalHeight && !IsRespawningBall) {
    IsRespawningBall = true;
    const int team = ScoringTeam(position.z);
    // The scorer is null when nobody of that team has touched the ball since the last respawn.
    if (soccerGameManager) soccerGameManager->OnTeamScored(team, lastPlayerEachTeamTouch[team].Get());
    ToolUtils::DelayFunction(*this, [this] { Respawn(); }, kRespawnSeconds);
  }
  if (LeftTargets) LeftTargets->SetPosition(position + leftOffset);
  if (RightTargets) RightTargets->SetPosition(position + rightOffset);
}

// It comes back with the velocity it had.
void BallController::Respawn() {
  // Forgotten so that the next goal is not credited to a touch from before this one.
  for (qv::Ref<qv::GameObject>& toucher : lastPlayerEachTeamTouch) toucher = nullptr;
  transform().SetPosition(kRespawnPosition);
  IsRespawningBall = false;
}

void BallController::OnHit(qv::GameObject& goHit, qv::Vec3 hitNormal, qv::Vec3, int teamId) {
  // A team outside the array is ignored altogether, push included.
  if (teamId < 0 || teamId >= static_cast<int>(lastPlayerEachTeamTouch.size())) return;
  lastPlayerEachTeamTouch[teamId] = &goHit;
  // Pushes against the normal on the ground plane and upwards by the full factor, whatever the
  // normal's y: (1, 0, 0) gives (-PushFactor, PushFactor, 0).
  if (rig) rig->AddForce({-PushFactor * hitNormal.x, PushFactor, -PushFactor * hitNormal.z});
}

}  // namespace quorvix
