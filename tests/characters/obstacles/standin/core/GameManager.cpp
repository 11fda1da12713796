/*
 * Hands out the current world's GameManager, adding one on a new object when none is found.
 */
#include "core/GameManager.h"

#include "platform/engine/World.h"

namespace quorvix {

GameManager* GameManager::Instance() {
  qv::World& world = qv::World::Current();
  if (auto* found = world.FindObjectOfType<GameManager>()) return found;
  return &world.CreateObject("GameManager").AddComponent<GameManager>();
}

}  // namespace quorvix
