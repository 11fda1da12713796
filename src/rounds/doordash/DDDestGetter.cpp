/*
 * Picks a bot's next target point from the destination list. GetDestination goes forward to the
 * nearest usable entry, and GetClosestBackward goes back after a solid door, towards one already
 * known to break. Both judge doors only by what earlier collisions have revealed, leave their
 * choice in `index`, and return a random point based on a destination's box. An empty list gives
 * back the start position and leaves `index` alone.
 */
#include "rounds/doordash/DDDestGetter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(DDDestGetter);

namespace {

qv::Vec3 PositionOf(const Destination& destination) { return destination.GetMeshRenderer()->transform().position(); }

// A solid door that has not been hit does not count, so bots still run at it.
bool KnownSolid(const Destination& destination) { return destination.HasCollideWDoor() && destination.IsDoorSolid(); }

bool KnownBreakable(const Destination& destination) {
  return destination.GetDoorDash() && destination.HasCollideWDoor() && !destination.IsDoorSolid();
}

// A point on the destination's box, `margin` of its width kept clear on either side.
qv::Vec3 PointOn(const Destination& destination, float margin) {
  const qv::Bounds box = DestinationChoice::WorldBox(destination);
  const qv::Vec3 min = box.Min();
  const qv::Vec3 max = box.Max();
  // For a box 10 wide and a margin of 0.35, 3.5 is cut off each side and x falls in the middle 3.
  const float inset = (max.x - min.x) * margin;
  return {qv::Random::Range(min.x + inset, max.x - inset), box.center.y, qv::Random::Range(min.z, max.z)};
}

}  // namespace

qv::Vec3 DDDestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                      float shrinkAmount) {
  const int count = static_cast<int>(destinations.size());
  if (count == 0) return startPos;
  const int current = std::clamp(index, 0, count - 1);
  // If nothing in the window fits, the index still moves on by one while the point stays on the
  // current entry.
  int chosen = std::clamp(index + 1, 0, count - 1);
  int target = current;
  float nearestSqr = 0;
  bool found = false;
  for (int k = chosen; k <= index + kAheadWindow && k < count; ++k) {
    if (KnownSolid(destinations[k])) continue;
    const qv::Vec3 position = PositionOf(destinations[k]);
    if (position.z - startPos.z <= kMinAhead) continue;
    const float sqr = qv::SqrMagnitude(position - startPos);
    if (!found || sqr < nearestSqr) {
      found = true;
      nearestSqr = sqr;
      chosen = k;
      target = k;
    }
  }
  const Destination& destination = destinations[target];
  const bool door = destination.GetDoorDash();
  qv::Vec3 point = PointOn(destination, door ? shrinkAmount : kGroundMargin);
  if (door) point.z += kAimThroughDoor;
  index = chosen;
  return point;
}

// Works in two passes: the first finds the x of the nearest breakable door in this row, the second
// the entry nearest the bot that lies close enough to that x. With the door at x = 10, entries
// from x = 5 to 15 qualify. If either pass finds nothing, the previous entry is used.
qv::Vec3 DDDestGetter::GetClosestBackward(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float shrinkAmount) {
  const int count = static_cast<int>(destinations.size());
  if (count == 0) return startPos;
  int chosen = std::clamp(index - 1, 0, count - 1);

  std::optional<float> doorX;
  float nearestSqr = 0;
  for (int k = std::max(index - kDoorsBehind, 0); k <= index + kDoorsAhead && k < count; ++k) {
    const qv::Vec3 position = PositionOf(destinations[k]);
    if (!KnownBreakable(destinations[k]) || std::abs(position.z - startPos.z) > kSameRowZ) continue;
    const float sqr = qv::SqrMagnitude(position - startPos);
    if (!doorX || sqr < nearestSqr) {
      doorX = position.x;
      nearestSqr = sqr;
    }
  }
  if (doorX) {
    bool found = false;
    float wayNearestSqr = 0;
    for (int k = std::clamp(index - kWayBehind, 0, count - 1); k <= index + kWayAhead && k < count; ++k) {
      // Never back to a door known to be solid, the one just run into among them.
      if (KnownSolid(destinations[k])) continue;
      const qv::Vec3 position = PositionOf(destinations[k]);
      if (std::abs(position.z - startPos.z) > kWayZ || std::abs(position.x - *doorX) > kWayX) continue;
      const float sqr = qv::SqrMagnitude(position - startPos);
      if (!found || sqr < wayNearestSqr) {
        found = true;
        wayNearestSqr = sqr;
        chosen = k;
      }
    }
  }
  index = chosen;
  return PointOn(destinations[chosen], shrinkAmount);
}

}  // namespace quorvix
