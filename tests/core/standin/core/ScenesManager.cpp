/*
 * Asks the current world for its active scene's name on each call.
 */
#include "core/ScenesManager.h"

#include "platform/engine/World.h"

namespace quorvix {

std::string ScenesManager::GetName() { return qv::World::Current().scenes().activeScene().name; }

}  // namespace quorvix
