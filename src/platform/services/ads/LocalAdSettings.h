#pragma once
// The local rewarded-video provider's settings. Times are real seconds.
#include "platform/services/ads/AdOutcome.h"

namespace qv {

struct LocalAdSettings {
  AdOutcome outcome = AdOutcome::Complete;
  float videoSeconds = 5;
  // The close button appears this long after the video opens.
  float closeAllowedAfterSeconds = 2;
  // When the reward is reported: 0 just before the close, more is that long after the close
  // (networks differ in this).
  float rewardDelaySeconds = 0;
  // Headless and tests: nobody watches, so the provider closes the video itself, at its end for
  // Complete and as soon as closing is allowed for Skip. On desktop the viewer closes it.
  bool autoClose = true;
  int showFailedErrorCode = 509;
};

}  // namespace qv
