#pragma once
// The event catalogue shared by the maker's games: every event and parameter name is spelled here,
// and one sender turns the flat parameter lists into the analytics service's typed parameters.
#include <functional>
#include <optional>
#include <string>

#include "analytics/AdsFailReason.h"
#include "analytics/AdsSource.h"
#include "analytics/AdsType.h"
#include "analytics/EventParams.h"
#include "analytics/GameResult.h"

namespace TelvaneEventTracker {

class GeneralGameEventTracker {
 public:
  // Dropped while the analytics service is not ready, that is until the online services' start-up
  // check has succeeded. Pairs without a value or with a value of an unknown type are left out;
  // bools go as the text "True" or "False", floats widen to doubles, integers to 64 bits.
  static void LogEvent(const std::string& nameEvent, const EventParams& eventParams = {});
  static void LogEvent_2(const std::string& EventName);
  // The user property "user_first_open_time": the current Unix seconds as decimal text.
  static void LogFirstOpenTime();

  // Whether the device has a network connection, for the "reason" of failed ads. The app hands in
  // the device's answer; until then the system's routes decide.
  static void SetInternetAvailability(std::function<bool()> isInternetAvailable);

  static void LogGameLevelShow(const std::string& level, const std::string& category);
  static void LogGameClickPlay(const std::string& level, const std::string& category);
  static void LogGameClickReplay(const std::string& level, const std::string& category);
  static void LogGameClickNext(const std::string& level, const std::string& category);
  static void LogGamePlay(const std::string& level, const std::string& category);
  static void LogGameOver(const std::string& level, GameResult gameResult, std::optional<int32_t> progress,
                          std::optional<int32_t> gold, const std::string& category);

  static void LogShopOpen();
  static void LogShopClickBuyItem(const std::string& item);
  static void LogShopBuyConfirm(const std::string& item);
  static void LogShopBuyCancel(const std::string& item);
  static void LogShopBuySuccess(const std::string& item);
  static void LogShopBuyFail(const std::string& item);

  static void LogRateMeClick();
  static void LogNotificationLocalClick(const std::string& title, const std::string& body);
  static void LogNotificationRemoteClick(const std::string& title, const std::string& body);

  static void LogDialogSoftUpdateShow(const std::string& current_version, const std::string& new_version);
  static void LogDialogSoftUpdateClick(const std::string& current_version, const std::string& new_version);
  static void LogDialogSoftUpdateCancel(const std::string& current_version, const std::string& new_version);
  static void LogDialogForceUpdateShow(const std::string& current_version, const std::string& new_version);
  static void LogDialogForceUpdateClick(const std::string& current_version, const std::string& new_version);

  static void LogRewardClickToShow(AdsType adsType, AdsSource adsSource);
  static void LogRewardShow(AdsType adsType, AdsSource adsSource);
  static void LogRewardShowFail(AdsType adsType, AdsSource adsSource, const std::string& error);
  static void LogRewardClick(AdsType adsType, AdsSource adsSource);
  static void LogRewardComplete(AdsType adsType, AdsSource adsSource);
  static void LogRewardSkip(AdsType adsType, AdsSource adsSource);

  static void LogInterCanShow(AdsSource adsSource);
  static void LogInterShowFail(const std::string& error, AdsSource adsSource, AdsFailReason reason);
  static void LogInterClickToShow(AdsSource adsSource);
  static void LogInterShow(AdsSource adsSource);
  static void LogInterClose(AdsSource adsSource);
  static void LogInterClick(AdsSource adsSource);

  static void LogBannerShow();
  static void LogBannerClick();
  static void LogBannerShowFail(const std::string& error);

 protected:
  // Whole days since the first launch, the "days" most events end with.
  static int32_t Days();
  // "no_fills" with a network connection, "no_internet" without.
  static std::string NoAdReason();
};

}  // namespace TelvaneEventTracker
