#pragma once
// The local rewarded-video provider, a stand-in for a real ad network: a "sponsored video" that
// plays for a set time. How it ends is a setting (LocalAdSettings::outcome). The desktop draws it
// full-screen from IsShowing, SecondsLeft and CloseAllowed, and calls Close and Click.
#include <optional>
#include <string>

#include "platform/services/ads/AdMediation.h"
#include "platform/services/ads/LocalAdSettings.h"

namespace qv {

class LocalAdMediation : public AdMediation {
 public:
  static constexpr const char* kPlatformName = "local";
  static constexpr const char* kAdUnit = "rewarded_video";

  explicit LocalAdMediation(LocalAdSettings settings = {});

  LocalAdSettings& Settings() { return settings; }

  void Init(const std::string& appKey) override;
  void SetRewardedVideoListener(RewardedVideoListener listener) override;
  void SetImpressionListener(ImpressionListener listener) override;
  // Ready once initialised, unless the outcome is Unavailable or a video is on screen.
  bool IsRewardedVideoAvailable() const override;
  // The video opens (or fails) on the next Advance, as a network answers later than the call.
  void ShowRewardedVideo() override;
  // A paused app holds the video where it is.
  void OnApplicationPause(bool isPaused) override;
  void Advance(float realSeconds) override;

  bool IsInitialised() const { return initialised; }
  bool IsShowing() const { return state == State::Playing; }
  float SecondsLeft() const;
  bool CloseAllowed() const;
  // The viewer's close button; refused (false) until closing is allowed.
  bool Close();
  // The viewer tapped the video.
  void Click();

 private:
  enum class State { Idle, Opening, Playing };

  void Open();
  void Finish();

  LocalAdSettings settings;
  RewardedVideoListener listener;
  ImpressionListener impressionListener;
  bool initialised = false;
  bool paused = false;
  State state = State::Idle;
  float elapsed = 0;
  std::optional<float> rewardDueIn;  // a reward reported after the close
};

}  // namespace qv
