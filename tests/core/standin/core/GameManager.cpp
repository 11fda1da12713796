/*
 * Searches the current world for the GameManager on each call, caching nothing.
 */
#include "core/GameManager.h"

#include "platform/engine/World.h"

namespace quorvix {

GameManager* GameManager::Instance() { return qv::World::Current().FindObjectOfType<GameManager>(); }

}  // namespace quorvix
