/*
 * Picks a bot's next course target from a short stretch of an ordered list, and measures a
 * target's box in world space. The pick makes two passes over the same window: the first finds the
 * nearest entry ahead and moves the caller's index to it, the second may trade that entry for a
 * higher one without touching the index. Nothing is kept between calls, so progress along the
 * course lives in the caller's index.
 */
#include "characters/destination/DestinationChoice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {

namespace {

qv::Transform& TransformOf(const Destination& destination) { return destination.GetMeshRenderer()->transform(); }

}  // namespace

int DestinationChoice::ChooseAhead(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations,
                                   float minAhead) {
  const int count = static_cast<int>(destinations.size());
  const int first = std::clamp(index, 0, count - 1);
  // The window is cut at the list's end: index 95 of 100 entries searches 95 to 99.
  const int end = std::min(first + kWindow, count);

  int choice = -1;
  float nearestSqr = 0;
  for (int k = first; k < end; ++k) {
    const qv::Vec3 position = TransformOf(destinations[k]).position();
    if (position.z - startPos.z <= minAhead) continue;
    const float sqr = qv::SqrMagnitude(position - startPos);
    if (choice < 0 || sqr < nearestSqr) {
      choice = k;
      nearestSqr = sqr;
    }
  }
  if (choice < 0) {
    index = 0;
    choice = first;
  } else {
    index = choice;
  }

  // The chosen entry is read again on each turn because a swap raises the bar. With heights 0, 3
  // and 4 in one row under one parent, 0 gives way to 3, and 4 is then only 1 higher and is passed
  // over.
  for (int k = first; k < end; ++k) {
    if (k == choice) continue;
    const qv::Vec3 candidate = TransformOf(destinations[k]).position();
    const qv::Vec3 chosen = TransformOf(destinations[choice]).position();
    if (std::abs(candidate.z - chosen.z) <= kSameRow && candidate.y - chosen.y > kHigherRoad &&
        TransformOf(destinations[k]).parent() == TransformOf(destinations[choice]).parent()) {
      choice = k;
    }
  }
  return choice;
}

qv::Bounds DestinationChoice::WorldBox(const Destination& destination) {
  const qv::MeshRenderer& renderer = *destination.GetMeshRenderer();
  const qv::Transform& transform = renderer.transform();
  if (!renderer.sharedMesh) return qv::Bounds(transform.position(), qv::Vec3(0));
  const qv::Bounds& local = renderer.sharedMesh->LocalBounds();
  const qv::Vec3 min = local.Min();
  const qv::Vec3 max = local.Max();
  // The box starts at corner 0, so it never takes in the world origin by accident. The bits of
  // `corner` pick the rest, 5 being max x, min y, max z; a rotation can make any corner the
  // outermost.
  qv::Bounds box(transform.TransformPoint(min), qv::Vec3(0));
  for (int corner = 1; corner < 8; ++corner) {
    qv::Vec3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    box.Encapsulate(transform.TransformPoint(point));
  }
  return box;
}

}  // namespace quorvix
