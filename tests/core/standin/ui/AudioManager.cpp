/*
 * Searches the current world for the AudioManager on each call, caching nothing.
 */
#include "ui/AudioManager.h"

#include "platform/engine/World.h"

namespace quorvix {

AudioManager* AudioManager::Instance() { return qv::World::Current().FindObjectOfType<AudioManager>(); }

}  // namespace quorvix
