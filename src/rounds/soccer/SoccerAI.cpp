/*
 * Steers one Soccer bot. After a random start delay, Update runs each frame: ChooseDestination
 * picks a ball and hands the controller a destination, the controller says whether to hop, and the
 * result goes out as inputs. The destination has to be set first, because both ReadyToJump and the
 * steering work from it. Patrol and Wandering run beside this as routines and only change state
 * that Update reads. The brains share two static containers, the enabled brains and the followers
 * of each ball, so one bot's choice affects what the others do.
 */
#include "rounds/soccer/SoccerAI.h"

#include <algorithm>

#include "characters/StrollPoint.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/SkinManager.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(SoccerAI, BaseAI::AddFields(fields));

namespace {

float HorizontalSqr(qv::Vec3 a, qv::Vec3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Up to 2 units off in x and z, so bots with the same aim do not all head for one spot; height
// stays untouched.
qv::Vec3 Spread() {
  const qv::Vec3 u = qv::Random::InsideUnitSphere();
  return {SoccerAI::kAimSpread * u.x, 0, SoccerAI::kAimSpread * u.z};
}

qv::GameObject* BallAt(const DestinationManager& registry, size_t entry) {
  if (entry >= registry.Destinations.size()) return nullptr;
  qv::MeshRenderer* renderer = registry.Destinations[entry].GetMeshRenderer();
  return renderer ? &renderer->gameObject() : nullptr;
}

}  // namespace

// Team 0 with the ball at z 10: a bot at z 6 is behind it and gets the ball's own position, while
// one at z 14 gets a point of child group 1, point 0 if its x is greater than the ball's, else
// point 1. A missing holder, group or point also falls back to the ball.
qv::Vec3 SoccerAI::AimPoint(int teamId, qv::Vec3 p, const qv::GameObject& ball) {
  const qv::Vec3 at = ball.transform().position();
  const bool behind = teamId == 1 ? p.z > at.z : p.z < at.z;
  const qv::Transform* holder = ball.transform().parent();
  const int group = teamId == 0 ? 1 : 2;
  if (behind || !holder || holder->childCount() <= group) return at;
  const qv::Transform& aims = holder->GetChild(group);
  const int side = p.x > at.x ? 0 : 1;
  if (aims.childCount() <= side) return at;
  return aims.GetChild(side).position();
}

// For a ball at x 8, z 10 and an own line at z -30 this gives x 4, z -10: halfway to the line and
// halfway to x 0.
qv::Vec3 SoccerAI::GuardPoint(qv::Vec3 ballPosition, float ownLineZ) {
  return {ballPosition.x * kGuardShare, ballPosition.y, qv::Lerp(ballPosition.z, ownLineZ, kGuardShare)};
}

void SoccerAI::Awake() {
  Characters = gameObject().GetComponentInChildren<SoccerAIController>(true);
  inputs = AICharacterInputs{};
  timer = 0;
  randTime = qv::Random::Range(0.f, 1.f);
  // Static and keyed by the balls' addresses, so it must not carry over old entries; each active
  // brain enters itself again in ChooseDestination.
  ballFollowers.clear();
  IsForceFollow = false;
}

void SoccerAI::OnEnable() {
  BaseAI::OnEnable();
  // Its own entry goes too, so enabling a brain again never lists it twice, which would make
  // Guards count it twice.
  std::erase_if(playing_, [this](const qv::Ref<SoccerAI>& brain) { return !brain || brain == this; });
  playing_.emplace_back(this);
  PerceiveHeight = qv::Random::Range(-1.25f, 0.f);
  // A copy of its roster skin in its side's colour; the model exists from the spawn's enable on.
  if (!Characters || !gameObject().GetComponentInChildren<qv::SkinnedMeshRenderer>()) return;
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  const int index = Characters->GetIndex();
  if (!roster || index < 0 || index >= static_cast<int>(roster->DinoList.size())) return;
  if (std::shared_ptr<Skin> skin = roster->DinoList[index].GetNewSkinInstance()) {
    skin->SetTeam(teamId);
    SkinManager::ApplyCharacterSkin(Characters->transform(), *skin);
  }
}

void SoccerAI::OnDisable() {
  std::erase_if(playing_, [this](const qv::Ref<SoccerAI>& brain) { return !brain || brain == this; });
}

void SoccerAI::Start() {
  BaseAI::Start();
  startGround = DestinationManager::Instance()->StartZ;
  NewPatrolPos();
  StartRoutine(Patrol());
  StartRoutine(Wandering());
}

void SoccerAI::NewPatrolPos() { patrolPos = StrollPoint(startGround, kPatrolInset, kPatrolHeight); }

qv::Routine SoccerAI::Patrol() {
  while (true) {
    co_await qv::WaitSeconds{kPatrolSeconds};
    NewPatrolPos();
  }
}

qv::Routine SoccerAI::Wandering() {
  while (true) {
    co_await qv::WaitSeconds{timeCheckShouldWandering};
    if (qv::Random::Range(0, 100) >= rateWandering) continue;
    isWandering = true;
    vecWanderingTarget = {qv::Random::Range(-kWanderX, kWanderX), 0, qv::Random::Range(-kWanderZ, kWanderZ)};
    // The longest wander, 9.5 s, is shorter than the 10 s between draws, so the flag is cleared
    // before the next wander can start.
    ToolUtils::DelayFunction(*this, [this] { isWandering = false; },
                             qv::Random::Range(minTimeWandering, maxTimeWandering));
  }
}

void SoccerAI::Update() {
  if (!Characters || RoundStarting()) return;
  timer += qv::Time::DeltaTime();
  // The timer is not reset here: the delay of up to 1 s holds the bot back once, then it acts
  // every frame.
  if (timer <= randTime) return;
  const qv::Vec3 position = Characters->GetCurrentPosition();
  ChooseDestination(position);
  qv::MotorDriver* motor = Characters->GetMotor();
  if (Characters->ReadyToJump()) {
    inputs.LookVector = motor->CharacterForward();
    inputs.MoveVector = qv::Vec3(0);
    inputs.StartJump = true;
  } else {
    // A ball that has dropped into a pit is not chased.
    const qv::Vec3 destination = Characters->GetCurrentDestination();
    qv::Vec3 target = destination.y > PerceiveHeight ? destination : patrolPos;
    // Turned in the pitch's plane: a ball's centre a step away would tip the bot onto its back.
    target.y = position.y;
    // Only the look follows the target; the move follows the way the body already faces, so the
    // bot runs a curve while it turns.
    currentDirection = qv::Normalized(target - position);
    inputs.LookVector = currentDirection;
    inputs.MoveVector = motor->CharacterForward();
  }
  Characters->SetInputs(inputs);
  // Comes after SetInputs, so a hop asked for here goes out with the next frame's inputs.
  Unstick(position);
}

// Measures from the last spot the bot left by more than 0.5 units. Both that spot and the clock
// restart after a remedy, so a bot still stuck gets the next one a second later.
void SoccerAI::Unstick(qv::Vec3 p) {
  const double now = qv::Time::GameTime();
  if (HorizontalSqr(p, stuckSince_) > kStuckDistance * kStuckDistance) {
    stuckSince_ = p;
    stuckTime_ = now;
    return;
  }
  if (now - stuckTime_ < kStuckSeconds) return;
  qv::MotorDriver* motor = Characters->GetMotor();
  if (motor->GroundingStatus().foundAnyGround) {
    // Pinned on the ground or sliding down a ball's side (between a ball and a wall): it hops free.
    inputs.StartJump = true;
  } else {
    const qv::Vec3 flat(currentDirection.x, 0, currentDirection.z);
    // A zero vector has no heading to turn to.
    if (qv::SqrMagnitude(flat) > 0) motor->SetRotation(qv::LookRotation(flat, qv::axis::up));
  }
  stuckSince_ = p;
  stuckTime_ = now;
}

// The nearer ball wins at first. Once the round clock passes 3 s, a ball with fewer than 3
// followers, a checked before b, takes the bot whatever the distance, and IsForceFollow holds that
// choice for 5 s. With 2 followers on a, a bot standing beside b still goes to a.
void SoccerAI::PickBall(qv::Vec3 p, qv::GameObject& a, qv::GameObject& b) {
  if (IsForceFollow && ball) return;
  const qv::Vec3 toA = p - a.transform().position();
  const qv::Vec3 toB = p - b.transform().position();
  ball = qv::SqrMagnitude(toA) < qv::SqrMagnitude(toB) ? &a : &b;
  if (ballFollowers.empty()) {
    ballFollowers[&a];
    ballFollowers[&b];
  }
  const GameManager* round = GameManager::Instance();
  if (!round || round->time <= kForceFollowAfter) return;
  if (ballFollowers[&a].size() < kFollowersWanted) {
    ball = &a;
  } else if (ballFollowers[&b].size() <= kFollowersWanted - 1) {
    ball = &b;
  } else {
    return;
  }
  IsForceFollow = true;
  ToolUtils::DelayFunction(*this, [this] { IsForceFollow = false; }, kForceFollowSeconds);
}

void SoccerAI::ChooseDestination(qv::Vec3 p) {
  const DestinationManager& registry = *DestinationManager::Instance();
  qv::GameObject* a = BallAt(registry, 0);
  qv::GameObject* b = BallAt(registry, 1);
  if (!a || !b) return;
  PickBall(p, *a, *b);
  const int index = Characters->GetIndex();
  // Leaving the other ball's set before joining this one keeps the bot in one set at a time;
  // repeating it every frame adds no duplicates.
  ballFollowers[ball == a ? b : a].erase(index);
  ballFollowers[ball.Get()].insert(index);
  // A wanderer stays in its ball's follower set, but Guards skips it, so a team mate can take its
  // place in the attack.
  if (isWandering) {
    Characters->SetDestination(vecWanderingTarget + Spread());
    return;
  }
  const qv::Vec3 ballPosition = ball->transform().position();
  const qv::Vec3 aim = Guards(p, ballPosition) ? GuardPoint(ballPosition, OwnLineZ()) : AimPoint(teamId, p, *ball);
  // An aim point beyond a side fence (the ball against it) is taken from inside the pitch.
  qv::Vec3 destination = aim + Spread();
  destination.x = std::clamp(destination.x, startGround.Min().x + kFenceMargin, startGround.Max().x - kFenceMargin);
  Characters->SetDestination(destination);
}

// Team 0 defends the pit where z < 0.
float SoccerAI::OwnLineZ() const { return teamId == 0 ? startGround.Min().z : startGround.Max().z; }

// With the ball far from the own pit and three team mates 2, 4 and 6 units from it, the third
// finds two nearer and guards. Equal distances do not count as nearer.
bool SoccerAI::Guards(qv::Vec3 p, qv::Vec3 ballPosition) const {
  if (std::abs(ballPosition.z - OwnLineZ()) < kDangerDistance) return false;
  const float mine = HorizontalSqr(p, ballPosition);
  int nearer = 0;
  for (const qv::Ref<SoccerAI>& other : playing_) {
    if (!other || other == this || other->teamId != teamId || other->ball != ball || other->isWandering ||
        !other->Characters) {
      continue;
    }
    if (HorizontalSqr(other->Characters->GetCurrentPosition(), ballPosition) < mine) ++nearer;
  }
  return nearer >= kAttackersPerBall;
}

}  // namespace quorvix
