/*
 * Simulates a rewarded video as a small state machine. ShowRewardedVideo moves it from Idle to
 * Opening, the next unpaused Advance starts the video or reports a failure, and Finish brings it
 * back to Idle. Finish is reached from Advance when the video closes itself, or from Close when
 * the viewer does it. A delayed reward has its own countdown, which runs beside the state.
 */
#include "platform/services/ads/LocalAdMediation.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace qv {

LocalAdMediation::LocalAdMediation(LocalAdSettings settings) : settings(settings) {}

void LocalAdMediation::Init(const std::string& appKey) {
  initialised = !appKey.empty();
  if (!initialised) log::Warning("ads: no application key, rewarded videos stay unavailable");
}

void LocalAdMediation::SetRewardedVideoListener(RewardedVideoListener newListener) {
  listener = std::move(newListener);
}

void LocalAdMediation::SetImpressionListener(ImpressionListener newListener) {
  impressionListener = std::move(newListener);
}

bool LocalAdMediation::IsRewardedVideoAvailable() const {
  return initialised && settings.outcome != AdOutcome::Unavailable && state == State::Idle;
}

void LocalAdMediation::ShowRewardedVideo() {
  if (state != State::Idle) {
    log::Warning("ads: a video is already on screen");
    return;
  }
  // Readiness is not tested here: an uninitialised provider still enters Opening, and Open then
  // reports the failure to the listener.
  state = State::Opening;
}

void LocalAdMediation::OnApplicationPause(bool isPaused) { paused = isPaused; }

float LocalAdMediation::SecondsLeft() const {
  return state == State::Playing ? std::max(0.f, settings.videoSeconds - elapsed) : 0.f;
}

// With the default settings closing is allowed from second 2 of 5. The second test lets a 1-second
// video close at its end despite the 2-second wait.
bool LocalAdMediation::CloseAllowed() const {
  return state == State::Playing &&
         (elapsed >= settings.closeAllowedAfterSeconds || elapsed >= settings.videoSeconds);
}

bool LocalAdMediation::Close() {
  if (!CloseAllowed()) return false;
  Finish();
  return true;
}

void LocalAdMediation::Click() {
  if (state == State::Playing && listener.onClicked) listener.onClicked();
}

void LocalAdMediation::Advance(float realSeconds) {
  // A pause holds the reward countdown as well as the video.
  if (paused) return;
  if (rewardDueIn) {
    *rewardDueIn -= realSeconds;
    if (*rewardDueIn <= 0) {
      rewardDueIn.reset();
      if (listener.onRewarded) listener.onRewarded();
    }
  }
  switch (state) {
    case State::Idle:
      return;
    case State::Opening:
      Open();
      return;
    case State::Playing:
      elapsed += realSeconds;
      if (!settings.autoClose) return;
      if (settings.outcome == AdOutcome::Skip ? CloseAllowed() : elapsed >= settings.videoSeconds) Finish();
      return;
  }
}

void LocalAdMediation::Open() {
  if (!IsInitialised() || settings.outcome == AdOutcome::Fail || settings.outcome == AdOutcome::Unavailable) {
    state = State::Idle;
    if (listener.onShowFailed) listener.onShowFailed(settings.showFailedErrorCode);
    return;
  }
  state = State::Playing;
  elapsed = 0;
  if (listener.onOpened) listener.onOpened();
  if (impressionListener) impressionListener({kPlatformName, kPlatformName, "sponsored_video", kAdUnit, 0.0});
}

void LocalAdMediation::Finish() {
  // Closing at second 3 of 5 earns nothing even when the outcome is Complete.
  const bool rewarded = settings.outcome == AdOutcome::Complete && elapsed >= settings.videoSeconds;
  // Idle comes before the callbacks, so a listener can ask for the next video from inside
  // onClosed.
  state = State::Idle;
  if (rewarded && settings.rewardDelaySeconds <= 0 && listener.onRewarded) listener.onRewarded();
  if (rewarded && settings.rewardDelaySeconds > 0) rewardDueIn = settings.rewardDelaySeconds;
  if (listener.onClosed) listener.onClosed();
}

}  // namespace qv
