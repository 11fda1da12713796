/*
 * Picks a bot's next block and a lane across it. GetBlock looks at a short window of blocks from
 * the current index, takes the nearest one ahead in z, may swap it for another in the same row,
 * then draws an x within its box. It hands back the block's transform and writes the new index and
 * lane through its reference parameters.
 */
#include "rounds/blockparty/BpDest.h"

#include <algorithm>
#include <cmath>

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(BpDest);

namespace {

qv::Vec3 PositionOf(const Destination& destination) { return destination.GetMeshRenderer()->transform().position(); }

}  // namespace

qv::Vec3 BpDest::GetDestination(int&, qv::Vec3, std::vector<Destination>&, float) { return qv::Vec3(0); }

qv::Vec3 BpDest::GetClosestBackward(int&, qv::Vec3, std::vector<Destination>&, float) { return qv::Vec3(0); }

qv::Transform* BpDest::GetBlock(int& index, qv::Vec3& DestinationX, qv::Vec3 startPos,
                                std::vector<Destination>& destinations) {
  const int count = static_cast<int>(destinations.size());
  if (count == 0) return nullptr;
  const int current = index;
  // The window of blocks looked at: a few after the current one, more once past the first rows.
  const int first = current;
  // Index 0 looks at blocks 0 to 2, index 3 at 3 to 5 and index 6 at 6 to 13, cut off at the last
  // block.
  const int last = std::min(current == 0 ? 2 : current <= 5 ? current + 2 : current + 7, count - 1);

  int choice = std::min(current + 1, count - 1);
  // Used when no block lies ahead. Unlike choice it is not clamped: at index 9 of 10 blocks it
  // becomes 10, past the end, which lets the caller wrap to 0. From index 0 it stays 0.
  int chosen = current > 0 ? current + 1 : 0;
  float nearest = 0;
  bool found = false;
  for (int k = first; k <= last; ++k) {
    const float z = PositionOf(destinations[k]).z;
    if (z <= startPos.z) continue;
    const float gap = std::abs(z - startPos.z);
    if (!found || gap < nearest) {
      found = true;
      nearest = gap;
      choice = k;
      chosen = k;
    }
  }
  if (current > 0) {
    for (int k = first; k <= last; ++k) {
      const qv::Vec3 choicePosition = PositionOf(destinations[choice]);
      if (std::abs(PositionOf(destinations[k]).z - choicePosition.z) > kSameRowZ || choicePosition.y <= kDeepRowHeight) {
        continue;
      }
      // Draws 41 to 99 swap, so each candidate replaces the choice so far 59 times in 100, and
      // later ones in the row get the last word.
      if (qv::Random::Range(0, 100) > kOtherLanePercent) {
        choice = k;
        chosen = k;
      }
    }
  }

  const Destination& block = destinations[choice];
  const qv::Bounds box = DestinationChoice::WorldBox(block);
  // A low block from x 2 to 6 gives a margin of 1 and a lane between 3 and 5; a gap of that width
  // allows 2 to 6.
  const float margin = block.isBlankBlock ? 0 : kLowBlockMargin * box.Size().x;
  DestinationX.x = qv::Random::Range(box.Min().x + margin, box.Max().x - margin);
  index = chosen;
  return &block.GetMeshRenderer()->transform();
}

}  // namespace quorvix
