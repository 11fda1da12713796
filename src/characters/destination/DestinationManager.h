#pragma once
// The round scene's registry of bot targets: the course in order from the start, the checkpoint
// pairs a respawned bot resumes from, the finish position and whether the map is a race. Choosing
// the next target is handed to the map's strategy on the same object.
#include <cstdint>
#include <vector>

#include "characters/destination/CheckPointDestination.h"
#include "characters/destination/Destination.h"
#include "characters/destination/IDestinationGetter.h"
#include "maps/Map.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Bounds.h"

namespace quorvix {

class DestinationManager : public qv::Component {
 public:
  // The scene's registry; a new object "DestinationGetter" carries one when the scene has none.
  static DestinationManager* Instance();

  static bool IsRaceMap(Map map);
  bool IsRaceMap() const { return IsRaceMap(currentMap); }

  qv::Vec3 GetNextDestination(int& index, qv::Vec3 startPos);
  std::vector<HexCell*> GetNextDestination(qv::GameObject& curCell);
  // Draws DestinationX.z inside the central 80 % of the starting ground first.
  qv::Transform* GetNextBlock(int& index, qv::Vec3& DestinationX, qv::Vec3 startPos);
  qv::Vec3 GetClosestBackward(int& index, qv::Vec3 startPos);

  int GetLastIndex() const { return lastIndex; }
  qv::Vec3 GetFinishPos() const;
  // index2 of the first pair at that position; 0 when none matches.
  int GetCheckPointIndex(qv::Vec3 currentCheckPointPos) const;
  void ApplyDoorOnHit(bool isSolid, int index);
  // The nearest destination; the lowest index wins a tie, 0 for an empty list.
  int GetIndexWithPos(qv::Vec3 startPos) const;
  qv::Vec3 getPosWithIndex(int index) const;
  bool isDoorDash(int index) const { return Destinations.at(index).IsDoorDash; }
  bool isJumpBlock(int index) const { return Destinations.at(index).isBlankBlock; }
  void ReInitBlockMap();
  // Pairs checkpoints with course indices; `destinations` is the course in order.
  void InitIndexCheckPointList(const std::vector<qv::GameObject*>& destinations);

  float shrinkAmount = 0.5f;
  std::vector<Destination> Destinations;
  qv::Ref<qv::GameObject> startingPoint;
  bool showMesh = false;
  std::vector<CheckPointDestination> checkPointDestinations;
  qv::Ref<IDestinationGetter> DestGetFunc;
  int lastIndex = 0;
  Map currentMap = Map::DoorDash;
  qv::Ref<qv::GameObject> DestinationsParent;
  qv::Bounds StartZ;
  qv::Vec3 maxVector{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};

 protected:
  // Runs at creation, so the course exists before any controller's scene-start step.
  void Awake() override;

 private:
  void BuildCourse();
  void BuildBlockRows();
  void ReadStartingGround();
  void ListArenaTargets();

  static inline qv::Ref<DestinationManager> instance_;
};

}  // namespace quorvix
