/*
 * Passes each frame's unscaled time to whichever mediation service is current at that moment.
 */
#include "platform/services/ads/AdPlaybackSystem.h"

#include "platform/engine/Time.h"
#include "platform/services/ads/AdMediation.h"

namespace qv {

void AdPlaybackSystem::Frame(const TimeState& time) { AdMediation::Current().Advance(time.unscaledDeltaTime); }

}  // namespace qv
