#include "characters/seesaw/SeeSawDestGetter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(SeeSawDestGetter);

namespace {

qv::Transform& TransformOf(const Destination& destination) { return destination.GetMeshRenderer()->transform(); }

}  // namespace

qv::Vec3 SeeSawDestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float shrinkAmount) {
  if (destinations.empty()) return startPos;
  const int choice = Choose(index, startPos, destinations);
  const qv::Bounds box = WorldBox(destinations[choice]);
  const qv::Vec3 min = box.Min();
  const qv::Vec3 max = box.Max();
  const float width = max.x - min.x;
  const bool last = choice == static_cast<int>(destinations.size()) - 1;
  // With the whole width as margin the range runs backwards over the full box.
  const float margin = (last ? kFinishMargin : shrinkAmount) * width;
  const float x = qv::Random::Range(min.x + margin, max.x - margin);
  const float z = qv::Random::Range(min.z, max.z);
  return {x, box.center.y, z};
}

int SeeSawDestGetter::Choose(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations) {
  const int count = static_cast<int>(destinations.size());
  const int first = std::clamp(index, 0, count - 1);
  const int end = std::min(first + kWindow, count);

  int choice = -1;
  float nearestSqr = 0;
  for (int k = first; k < end; ++k) {
    const qv::Vec3 position = TransformOf(destinations[k]).position();
    if (position.z - startPos.z <= kMinAhead) continue;
    const float sqr = qv::SqrMagnitude(position - startPos);
    if (choice < 0 || sqr < nearestSqr) {
      choice = k;
      nearestSqr = sqr;
    }
  }
  if (choice < 0) {
    // Nothing ahead: search again from the start of the course next time.
    index = 0;
    choice = first;
  } else {
    index = choice;
  }

  for (int k = first; k < end; ++k) {
    if (k == choice) continue;
    const qv::Transform& candidate = TransformOf(destinations[k]);
    const qv::Transform& chosen = TransformOf(destinations[choice]);
    if (std::abs(candidate.position().z - chosen.position().z) <= kSameRow &&
        candidate.position().y - chosen.position().y > kHigherRoad && candidate.parent() == chosen.parent()) {
      choice = k;
    }
  }
  return choice;
}

qv::Bounds SeeSawDestGetter::WorldBox(const Destination& destination) {
  const qv::MeshRenderer& renderer = *destination.GetMeshRenderer();
  const qv::Transform& transform = renderer.transform();
  if (!renderer.sharedMesh) return qv::Bounds(transform.position(), qv::Vec3(0));
  const qv::Bounds& local = renderer.sharedMesh->LocalBounds();
  const qv::Vec3 min = local.Min();
  const qv::Vec3 max = local.Max();
  qv::Bounds box(transform.TransformPoint(min), qv::Vec3(0));
  for (int corner = 1; corner < 8; ++corner) {
    qv::Vec3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    box.Encapsulate(transform.TransformPoint(point));
  }
  return box;
}

}  // namespace quorvix
