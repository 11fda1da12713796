#pragma once
// Rolls a pooled cylinder down the course every two seconds: spawn, drop, roll, exit.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class CylinderRollingSpawner : public qv::Component {
 public:
  static constexpr float timePerSpawn = 2.0f;
  static constexpr float kFirstSpawnDelay = 1;  // seconds after timeDelay
  static constexpr float kDropSeconds = 1;
  static constexpr float kRollSeconds = 4;
  static constexpr float kExitSeconds = 1;

  std::vector<qv::Ref<qv::Transform>> listPoint;  // spawn, drop, roll end, exit
  qv::Ref<qv::GameObject> cylinder;               // the template the pool copies
  qv::Ref<qv::Transform> containerTransform;
  float timeDelay = 0;

 protected:
  void Start() override;

 private:
  static constexpr size_t kPointCount = 4;

  qv::Routine SpawnLoop();
  void RollOne();
};

}  // namespace quorvix
