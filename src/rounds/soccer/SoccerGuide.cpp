/*
 * Looks up the player once in Start, then answers each SafeSpot call from the nearest ball still
 * in play, using the bots' own AimPoint.
 */
#include "rounds/soccer/SoccerGuide.h"

#include <algorithm>

#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "rounds/soccer/SoccerAI.h"

namespace quorvix {

QV_COMPONENT(SoccerGuide);

void SoccerGuide::Start() { player_ = world().FindObjectOfType<ExamplePlayer>(true); }

std::optional<qv::Vec3> SoccerGuide::SafeSpot(qv::Vec3 from) const {
  const DestinationManager& registry = *DestinationManager::Instance();
  const qv::GameObject* nearest = nullptr;
  for (const Destination& entry : registry.Destinations) {
    const qv::MeshRenderer* ball = entry.GetMeshRenderer();
    // A ball out of play (dropped into a pit) is not chased.
    if (!ball || ball->transform().position().y < 0) continue;
    const float distance = qv::SqrMagnitude(ball->transform().position() - from);
    if (!nearest || distance < qv::SqrMagnitude(nearest->transform().position() - from)) nearest = &ball->gameObject();
  }
  if (!nearest || !player_) return std::nullopt;
  const int team = player_->teamId;
  const qv::Vec3 ball = nearest->transform().position();
  qv::Vec3 spot = SoccerAI::AimPoint(team, from, *nearest);
  // Exact equality works because AimPoint returns the ball's position unchanged when the ball is
  // to be played directly. For team 0 a ball at z 10 then gives z 13.
  if (spot == ball) spot.z += (team == 0 ? 1.f : -1.f) * kFollowThrough;
  // One line serves both ends, which relies on a pitch centred on z 0: a far edge at 30 allows -29
  // to 29.
  const float line = registry.StartZ.Max().z - kLipMargin;
  spot.z = std::clamp(spot.z, -line, line);
  return spot;
}

}  // namespace quorvix
