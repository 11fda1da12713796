/*
 * Forwards the clock calls to the TimeState of the current world, so a world must exist before
 * they are used.
 */
#include "platform/engine/Time.h"

#include "platform/engine/World.h"

namespace qv {

float Time::DeltaTime() { return World::Current().time().deltaTime; }
float Time::UnscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
double Time::GameTime() { return World::Current().time().time; }
double Time::RealTime() { return World::Current().time().realTime; }
float Time::TimeScale() { return World::Current().time().timeScale; }
// A negative scale becomes 0, which holds game time still while real time goes on.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return World::Current().time().frameCount; }

}  // namespace qv
