/*
 * Searches the current world for the Pooler on each call, caching nothing.
 */
#include "core/Pooler.h"

#include "platform/engine/World.h"

namespace quorvix {

Pooler* Pooler::Instance() { return qv::World::Current().FindObjectOfType<Pooler>(); }

}  // namespace quorvix
