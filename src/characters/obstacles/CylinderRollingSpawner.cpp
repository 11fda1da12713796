/*
 * Runs an endless routine that takes a cylinder from the object pool at a fixed interval and
 * tweens it along the listed points. Each run returns its own cylinder to the pool when its
 * sequence ends, so runs may overlap.
 */
#include "characters/obstacles/CylinderRollingSpawner.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectPool.h"
#include "platform/tween/TweenService.h"

namespace quorvix {

QV_COMPONENT(CylinderRollingSpawner, fields.Add("listPoint", &CylinderRollingSpawner::listPoint)
                                         .Add("cylinder", &CylinderRollingSpawner::cylinder)
                                         .Add("containerTransform", &CylinderRollingSpawner::containerTransform)
                                         .Add("timeDelay", &CylinderRollingSpawner::timeDelay));

void CylinderRollingSpawner::Start() {
  // Without its four points or a template the spawner has no run to play.
  if (listPoint.size() < kPointCount || !cylinder) return;
  // One null entry anywhere in the list keeps the routine from starting, since RollOne
  // dereferences the points unchecked.
  for (const qv::Ref<qv::Transform>& point : listPoint) {
    if (!point) return;
  }
  StartRoutine(SpawnLoop());
}

qv::Routine CylinderRollingSpawner::SpawnLoop() {
  // timeDelay shifts only the first spawn, which lets several spawners run out of step.
  co_await qv::WaitSeconds{timeDelay + kFirstSpawnDelay};
  while (true) {
    RollOne();
    co_await qv::WaitSeconds{timePerSpawn};
  }
}

void CylinderRollingSpawner::RollOne() {
  qv::ObjectPool& pool = qv::ObjectPool::Get();
  qv::GameObject& rolling = pool.Spawn(*cylinder, containerTransform.Get(), listPoint[0]->position(),
                                       cylinder->transform().rotation());
  qv::Transform& body = rolling.transform();
  qv::TweenService& tweens = qv::TweenService::Get();
  // The callback runs after all three moves, so it holds a Ref it can test in case the cylinder is
  // gone by then.
  qv::Ref<qv::GameObject> spawned(&rolling);
  tweens.Sequence()
      .Append(tweens.Move(body, listPoint[1]->position(), kDropSeconds).SetEase(qv::Ease::InCubic))
      .Append(tweens.Move(body, listPoint[2]->position(), kRollSeconds).SetEase(qv::Ease::Linear))
      .Append(tweens.Move(body, listPoint[3]->position(), kExitSeconds).SetEase(qv::Ease::InSine))
      .AppendCallback([spawned] {
        if (spawned) qv::ObjectPool::Get().Recycle(*spawned);
      })
      .SetTarget(rolling);
}

}  // namespace quorvix
