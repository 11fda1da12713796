/*
 * Searches the current world for the FPS component on each call.
 */
#include "ui/FPS.h"

#include "platform/engine/World.h"

namespace quorvix {

FPS* FPS::Instance() { return qv::World::Current().FindObjectOfType<FPS>(); }

}  // namespace quorvix
