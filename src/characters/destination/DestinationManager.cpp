/*
 * Builds the list of bot targets for the current map when the component wakes, then answers
 * questions about it by index or position. Race maps get a course sorted by distance from the
 * starting ground along with its checkpoint pairs, Block Party gets the blocks of its rows, and
 * the remaining maps get their balls or just the starting ground. Picking the next target is
 * passed to the strategy found on the same object, which receives the shared list and the caller's
 * index by reference. The indices that callers hold are positions in that list, so they mean
 * something only until it is rebuilt.
 */
#include "characters/destination/DestinationManager.h"

#include <algorithm>

#include "characters/destination/BlockRow.h"
#include "maps/RoundRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace quorvix {

// Awake branches on currentMap and reads DestinationsParent, so both need their values before it
// runs.
QV_COMPONENT(DestinationManager, fields.Add("currentMap", &DestinationManager::currentMap)
                                     .Add("DestinationsParent", &DestinationManager::DestinationsParent)
                                     .Add("shrinkAmount", &DestinationManager::shrinkAmount)
                                     .Add("showMesh", &DestinationManager::showMesh));

namespace {

constexpr float kSamePositionSqr = 9.99999944e-11f;
// How many course entries after a given one are searched for a partner on the same platform.
constexpr int kSeeSawPlatformReach = 12;

float SqrDistance(qv::Vec3 a, qv::Vec3 b) {
  qv::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Orders by straight-line distance, height and sideways offset included, not by z alone. Objects
// equally far from the origin come out in no fixed order.
void SortFrom(std::vector<qv::GameObject*>& objects, qv::Vec3 origin) {
  std::sort(objects.begin(), objects.end(), [origin](qv::GameObject* a, qv::GameObject* b) {
    return SqrDistance(a->transform().position(), origin) < SqrDistance(b->transform().position(), origin);
  });
}

// The renderer's world box: the mesh's box carried through the object's transform.
qv::Bounds WorldBox(qv::MeshRenderer& renderer) {
  const qv::Transform& transform = renderer.transform();
  if (!renderer.sharedMesh) return qv::Bounds(transform.position(), qv::Vec3(0));
  const qv::Bounds& local = renderer.sharedMesh->LocalBounds();
  qv::Vec3 min = local.Min();
  qv::Vec3 max = local.Max();
  qv::Bounds box(transform.TransformPoint(min), qv::Vec3(0));
  for (int corner = 1; corner < 8; ++corner) {
    qv::Vec3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    box.Encapsulate(transform.TransformPoint(point));
  }
  return box;
}

}  // namespace

DestinationManager* DestinationManager::Instance() {
  // An object already marked for destruction can still be reached through the reference, so it is
  // ruled out here and the scene is searched instead.
  if (DestinationManager* existing = instance_.Get(); existing && !existing->gameObject().IsDestroyRequested()) {
    return existing;
  }
  qv::World& world = qv::World::Current();
  DestinationManager* found = world.FindObjectOfType<DestinationManager>();
  if (!found) found = &world.CreateObject("DestinationGetter").AddComponent<DestinationManager>();
  instance_ = found;
  return found;
}

bool DestinationManager::IsRaceMap(Map map) { return RulesOf(map).ranking == Ranking::Race; }

void DestinationManager::Awake() {
  // The first registry to wake keeps the slot; a later one does not displace it while the
  // reference still resolves.
  if (!instance_) instance_ = this;
  DestGetFunc = GetComponent<IDestinationGetter>();
  if (IsRaceMap()) {
    BuildCourse();
  } else if (currentMap == Map::BlockParty) {
    BuildBlockRows();
    ReadStartingGround();
  } else if (currentMap == Map::JumpClub) {
    ReadStartingGround();
  } else {
    ListArenaTargets();
  }
}

// An arena's bots chase its balls (Soccer's two): they are listed in scene order, with the
// starting ground the bots patrol.
void DestinationManager::ListArenaTargets() {
  qv::World& world = gameObject().world();
  for (qv::GameObject* object : world.FindGameObjectsWithTag("Ball")) {
    if (auto* renderer = object->GetComponent<qv::MeshRenderer>()) Destinations.emplace_back(false, renderer);
  }
  // Without balls the starting ground is not read either, so StartZ keeps its default and
  // startingPoint stays unset.
  if (Destinations.empty()) return;
  lastIndex = static_cast<int>(Destinations.size()) - 1;
  ReadStartingGround();
}

// The order of steps matters: the starting ground is looked up before sorting because it is the
// sort's origin, and the checkpoints are paired after sorting because they store course indices.
// Doors and plain destinations are merged first, so they share one order.
void DestinationManager::BuildCourse() {
  qv::World& world = gameObject().world();
  std::vector<qv::GameObject*> course = world.FindGameObjectsWithTag("Destination");
  for (qv::GameObject* door : world.FindGameObjectsWithTag("DDDestination")) course.push_back(door);
  startingPoint = world.FindWithTag("StartingGround");
  if (!startingPoint) qv::log::Error("DestinationManager: no object tagged \"StartingGround\" on this course");
  SortFrom(course, startingPoint ? startingPoint->transform().position() : qv::Vec3(0));
  InitIndexCheckPointList(course);
  for (qv::GameObject* object : course) {
    // A target's position is read through its renderer, so an object without one could not be used
    // later.
    auto* renderer = object->GetComponent<qv::MeshRenderer>();
    if (!renderer) {
      qv::log::Error("DestinationManager: destination \"", object->name(), "\" has no renderer and is left out");
      continue;
    }
    Destinations.emplace_back(object->CompareTag("DDDestination"), renderer);
  }
  // An empty course leaves -1 here, which is why GetFinishPos tests the list before using this
  // index.
  lastIndex = static_cast<int>(Destinations.size()) - 1;
}

void DestinationManager::BuildBlockRows() {
  if (!DestinationsParent) {
    qv::log::Error("DestinationManager: BlockParty needs DestinationsParent");
    return;
  }
  // The rows lie among DestinationsParent's descendants (grouped in waves), most of them inactive
  // until their wave comes; a child without a renderer holds no block of its own.
  for (BlockRow* row : DestinationsParent->GetComponentsInChildren<BlockRow>(true)) {
    for (qv::Transform* block : row->transform().children()) {
      auto* renderer = block->gameObject().GetComponent<qv::MeshRenderer>();
      if (!renderer) continue;
      Destinations.emplace_back(renderer, block->gameObject().CompareTag("BlankDestination"));
    }
  }
  lastIndex = static_cast<int>(Destinations.size()) - 1;
}

void DestinationManager::ReadStartingGround() {
  startingPoint = gameObject().world().FindWithTag("StartingGround");
  if (!startingPoint) {
    qv::log::Error("DestinationManager: no object tagged \"StartingGround\"");
    return;
  }
  // The whole world box is stored, though GetNextBlock uses only its z range.
  if (auto* renderer = startingPoint->GetComponentInChildren<qv::MeshRenderer>(true)) StartZ = WorldBox(*renderer);
}

// The list is cleared first because BuildBlockRows appends; otherwise each block would be listed
// twice.
void DestinationManager::ReInitBlockMap() {
  Destinations.clear();
  BuildBlockRows();
}

void DestinationManager::InitIndexCheckPointList(const std::vector<qv::GameObject*>& destinations) {
  checkPointDestinations.clear();
  const int count = static_cast<int>(destinations.size());
  // On this map a pair joins two destinations under the same platform tagged "CheckPoint". If
  // entries 3, 5 and 6 share one, the pairs are (3, 5), (3, 6) and (5, 6), and GetCheckPointIndex
  // answers 5 from the first of them.
  if (currentMap == Map::SeeSaw) {
    for (int i = 0; i + 1 < count; ++i) {
      qv::Transform* platform = destinations[i]->transform().parent();
      if (!platform || !platform->gameObject().CompareTag("CheckPoint")) continue;
      // Starting after i yields each pair once, with the lower index first.
      for (int j = i + 1; j <= i + kSeeSawPlatformReach && j < count; ++j) {
        if (destinations[j]->transform().parent() == platform) {
          checkPointDestinations.emplace_back(platform->position(), i, j);
        }
      }
    }
    return;
  }
  std::vector<qv::GameObject*> checkPoints = gameObject().world().FindGameObjectsWithTag("CheckPoint");
  SortFrom(checkPoints, startingPoint ? startingPoint->transform().position() : qv::Vec3(0));
  for (qv::GameObject* checkPoint : checkPoints) {
    qv::Vec3 position = checkPoint->transform().position();
    // Elsewhere both indices name the first course entry beyond the checkpoint in z. For a
    // checkpoint at z 40 and entries at 10, 35, 48 and 60, that is index 2. A checkpoint with
    // nothing beyond it gets no pair, so looking it up gives 0.
    for (int j = 0; j < count; ++j) {
      if (destinations[j]->transform().position().z > position.z) {
        checkPointDestinations.emplace_back(position, j, j);
        break;
      }
    }
  }
}

qv::Vec3 DestinationManager::GetNextDestination(int& index, qv::Vec3 startPos) {
  return DestGetFunc->GetDestination(index, startPos, Destinations, shrinkAmount);
}

std::vector<HexCell*> DestinationManager::GetNextDestination(qv::GameObject& curCell) {
  return DestGetFunc->GetDestination(curCell);
}

qv::Transform* DestinationManager::GetNextBlock(int& index, qv::Vec3& DestinationX, qv::Vec3 startPos) {
  // Whatever z the caller passed is overwritten before the strategy sees it. A ground reaching
  // from -10 to 10 gives a z between -8 and 8.
  DestinationX.z = qv::Random::Range(0.8f * StartZ.Min().z, 0.8f * StartZ.Max().z);
  return DestGetFunc->GetBlock(index, DestinationX, startPos, Destinations);
}

qv::Vec3 DestinationManager::GetClosestBackward(int& index, qv::Vec3 startPos) {
  return DestGetFunc->GetClosestBackward(index, startPos, Destinations, shrinkAmount);
}

qv::Vec3 DestinationManager::GetFinishPos() const {
  // Tested ahead of the race check, so this map's answer does not depend on how it is ranked. The
  // huge vector stands for a finish that no position reaches.
  if (currentMap == Map::CrownSteal) return maxVector;
  // A course without destinations has no line to cross.
  if (IsRaceMap()) return Destinations.empty() ? maxVector : getPosWithIndex(lastIndex);
  return qv::Vec3(0);
}

int DestinationManager::GetCheckPointIndex(qv::Vec3 currentCheckPointPos) const {
  for (const CheckPointDestination& pair : checkPointDestinations) {
    if (SqrDistance(pair.position, currentCheckPointPos) < kSamePositionSqr) return pair.index2;
  }
  return 0;
}

// An index outside the list throws std::out_of_range here, as it does in getPosWithIndex.
void DestinationManager::ApplyDoorOnHit(bool isSolid, int index) { Destinations.at(index).SetDoorProperties(isSolid); }

// Scans the whole list, since a position alone does not tell how far along the course it lies.
// Squared distances are enough for finding the smallest.
int DestinationManager::GetIndexWithPos(qv::Vec3 startPos) const {
  int nearest = 0;
  float nearestSqr = 0;
  for (int i = 0; i < static_cast<int>(Destinations.size()); ++i) {
    float sqr = SqrDistance(getPosWithIndex(i), startPos);
    // The first entry is taken unconditionally, which gives nearestSqr a real value before
    // anything is compared with it.
    if (i == 0 || sqr < nearestSqr) {
      nearest = i;
      nearestSqr = sqr;
    }
  }
  return nearest;
}

// Reads the transform at the time of the call, so a target that moves is reported where it is now,
// not where it was when listed.
qv::Vec3 DestinationManager::getPosWithIndex(int index) const {
  return Destinations.at(index).GetMeshRenderer()->transform().position();
}

}  // namespace quorvix
