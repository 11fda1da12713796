/*
 * Keeps a list of the scene's planks and finds the one at a given position. Callers go through
 * Instance, which reuses the cached registry or else finds or builds one.
 */
#include "characters/obstacles/SeeSawManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace quorvix {

QV_COMPONENT(SeeSawManager);

SeeSawManager* SeeSawManager::Instance() {
  if (SeeSawManager* existing = instance_.Get(); existing && !existing->gameObject().IsDestroyRequested()) {
    return existing;
  }
  qv::World& world = qv::World::Current();
  SeeSawManager* found = world.FindObjectOfType<SeeSawManager>();
  if (!found) {
    found = &world.CreateObject("SeeSawManager").AddComponent<SeeSawManager>();
    // Asked mid-step by a character: its scene-start step would come too late for this request.
    found->CollectPlanks();
  }
  instance_ = found;
  return found;
}

void SeeSawManager::Start() { CollectPlanks(); }

void SeeSawManager::CollectPlanks() {
  // Start may run after Instance has already filled the list; clearing first keeps planks from
  // being listed twice.
  seesaws.clear();
  for (SeeSaw* plank : world().FindObjectsOfType<SeeSaw>()) seesaws.emplace_back(plank);
}

SeeSaw* SeeSawManager::getSeesaw(qv::Vec3 position) const {
  for (const qv::Ref<SeeSaw>& plank : seesaws) {
    // The squared limit means positions must agree to about 0.00001 units.
    if (plank && qv::SqrMagnitude(plank->transform().position() - position) < kSamePositionSqr) return plank.Get();
  }
  return nullptr;
}

}  // namespace quorvix
