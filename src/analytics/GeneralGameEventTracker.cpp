/*
 * Turns each game event into a flat list of alternating names and values, and LogEvent converts
 * that list into the analytics service's typed parameters. The helpers at the top read the loosely
 * typed entries: one extracts text, one maps a value to text, integer or double, and one turns
 * enums into their names. Many events end with the day count, which is computed afresh for each
 * call. The one piece of state kept here is the replaceable network check, which decides the
 * reason given for failed rewarded ads and banners.
 */
#include "analytics/GeneralGameEventTracker.h"

#include <string_view>

#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/device/NetworkRoutes.h"
#include "profile/DateTimePlayGame.h"
#include "profile/ToolUtils.h"

namespace TelvaneEventTracker {

namespace {

// Holds the one network check that SetInternetAvailability replaces through the returned reference
// and NoAdReason calls. It is created on first use, so it works even if called before other
// globals are set up.
std::function<bool()>& InternetAvailability() {
  static std::function<bool()> isInternetAvailable = qv::SystemHasDefaultRoute;
  return isInternetAvailable;
}

// Reads text from an entry, or gives nothing when it holds another type. any_cast matches the
// exact stored type and converts nothing, so each way of holding text needs its own branch.
std::optional<std::string> TextOf(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  // A string literal is stored in std::any as const char*, so this branch reads nearly all
  // parameter names below. Without it their pairs would be dropped.
  if (const auto* text = std::any_cast<const char*>(&value)) {
    // A null pointer counts as no text, because building a std::string from it is undefined.
    return *text ? std::optional<std::string>(*text) : std::nullopt;
  }
  if (const auto* text = std::any_cast<std::string_view>(&value)) return std::string(*text);
  return std::nullopt;
}

// Maps an entry to one of the three types that the service's parameters take here. A type without
// a branch, such as an unsigned integer, gives nothing, so a new kind of value needs its own line
// or its pair disappears silently.
std::optional<std::variant<std::string, int64_t, double>> ParameterValue(const std::any& value) {
  if (auto text = TextOf(value)) return *text;
  if (const auto* number = std::any_cast<float>(&value)) return static_cast<double>(*number);
  if (const auto* number = std::any_cast<double>(&value)) return *number;
  if (const auto* number = std::any_cast<int64_t>(&value)) return *number;
  if (const auto* number = std::any_cast<int32_t>(&value)) return static_cast<int64_t>(*number);
  // The exact type match keeps a bool apart from the integers, so true arrives here and goes out
  // as "True", not 1.
  if (const auto* flag = std::any_cast<bool>(&value)) return std::string(*flag ? "True" : "False");
  // LogGameOver passes progress and gold in this form. An empty optional falls through to nullopt,
  // which leaves out the pair instead of sending a made-up zero.
  if (const auto* optional = std::any_cast<std::optional<int32_t>>(&value); optional && optional->has_value()) {
    return static_cast<int64_t>(**optional);
  }
  return std::nullopt;
}

// The argument's type picks the EnumName overload. A GameResult outside its enumerators gives
// empty text, which still counts as a value and is sent.
std::string Name(auto value) { return std::string(EnumName(value)); }

}  // namespace

void GeneralGameEventTracker::LogEvent(const std::string& nameEvent, const EventParams& eventParams) {
  auto& service = qv::AnalyticsService::Current();
  if (!service.IsReady()) return;
  std::vector<qv::AnalyticsParameter> parameters;
  // Entry 2n is a name and 2n + 1 its value. The halving rounds down, so a list of five entries
  // gives two pairs and the fifth is ignored rather than read past the end.
  for (size_t pair = 0; pair < eventParams.size() / 2; ++pair) {
    auto name = TextOf(eventParams[2 * pair]);
    auto value = ParameterValue(eventParams[2 * pair + 1]);
    if (name && value) parameters.push_back({*name, *value});
  }
  // The event goes out even when every pair was left out, since its name alone still counts.
  service.LogEvent(nameEvent, parameters);
}

void GeneralGameEventTracker::LogEvent_2(const std::string& EventName) { LogEvent(EventName); }

// Each call writes the present time and nothing here checks for an earlier one, so the caller must
// call it on the first open only. Unlike LogEvent, it does not ask whether the service is ready.
void GeneralGameEventTracker::LogFirstOpenTime() {
  qv::AnalyticsService::Current().SetUserProperty(
      "user_first_open_time", std::to_string(quorvix::ToolUtils::GetCurrentUnixTimestampSeconds()));
}

void GeneralGameEventTracker::SetInternetAvailability(std::function<bool()> isInternetAvailable) {
  // An empty function restores the default check; storing it would make NoAdReason throw when it
  // calls it.
  InternetAvailability() = isInternetAvailable ? std::move(isInternetAvailable) : qv::SystemHasDefaultRoute;
}

// Callers evaluate this while building their parameter list, so it runs even when LogEvent then
// drops the event.
int32_t GeneralGameEventTracker::Days() { return quorvix::DateTimePlayGame::GetDaysPassed(); }

// Asks the network check at the moment of logging, so the reason reflects the connection then, not
// when the ad was requested.
std::string GeneralGameEventTracker::NoAdReason() {
  return Name(InternetAvailability()() ? AdsFailReason::no_fills : AdsFailReason::no_internet);
}

void GeneralGameEventTracker::LogGameLevelShow(const std::string& level, const std::string& category) {
  LogEvent("level_show", {"level", level, "category", category, "days", Days()});
}

void GeneralGameEventTracker::LogGameClickPlay(const std::string& level, const std::string& category) {
  LogEvent("game_click_play", {"level", level, "category", category, "days", Days()});
}

void GeneralGameEventTracker::LogGameClickReplay(const std::string& level, const std::string& category) {
  LogEvent("game_click_replay", {"level", level, "category", category, "days", Days()});
}

void GeneralGameEventTracker::LogGameClickNext(const std::string& level, const std::string& category) {
  LogEvent("game_click_next", {"level", level, "category", category, "days", Days()});
}

void GeneralGameEventTracker::LogGamePlay(const std::string& level, const std::string& category) {
  LogEvent("game_play", {"level", level, "category", category, "days", Days()});
}

// With Win, no progress and 20 gold, the event carries result "Win", level, gold 20, category and
// days, and has no progress parameter at all.
void GeneralGameEventTracker::LogGameOver(const std::string& level, GameResult gameResult,
                                          std::optional<int32_t> progress, std::optional<int32_t> gold,
                                          const std::string& category) {
  LogEvent("game_over", {"result", Name(gameResult), "level", level, "progress", progress, "gold", gold, "category",
                         category, "days", Days()});
}

void GeneralGameEventTracker::LogShopOpen() { LogEvent("shop_open", {"days", Days()}); }

void GeneralGameEventTracker::LogShopClickBuyItem(const std::string& item) {
  LogEvent("shop_click_buy_item", {"item", item, "days", Days()});
}

void GeneralGameEventTracker::LogShopBuyConfirm(const std::string& item) {
  LogEvent("shop_buy_confirm", {"item", item, "days", Days()});
}

void GeneralGameEventTracker::LogShopBuyCancel(const std::string& item) {
  LogEvent("shop_buy_cancel", {"item", item, "days", Days()});
}

void GeneralGameEventTracker::LogShopBuySuccess(const std::string& item) {
  LogEvent("shop_buy_success", {"item", item, "days", Days()});
}

void GeneralGameEventTracker::LogShopBuyFail(const std::string& item) {
  LogEvent("shop_buy_fail", {"item", item, "days", Days()});
}

void GeneralGameEventTracker::LogRateMeClick() { LogEvent("rate_me_click", {"days", Days()}); }

// Local and remote clicks share one event name; only the "type" parameter tells them apart.
void GeneralGameEventTracker::LogNotificationLocalClick(const std::string& title, const std::string& body) {
  LogEvent("notification_click", {"type", "local", "title", title, "body", body, "days", Days()});
}

void GeneralGameEventTracker::LogNotificationRemoteClick(const std::string& title, const std::string& body) {
  LogEvent("notification_click", {"type", "remote", "title", title, "body", body, "days", Days()});
}

// The update dialog events carry the two versions and, unlike most others here, no day count.
void GeneralGameEventTracker::LogDialogSoftUpdateShow(const std::string& current_version,
                                                      const std::string& new_version) {
  LogEvent("dialog_soft_update_show", {"current_version", current_version, "new_version", new_version});
}

void GeneralGameEventTracker::LogDialogSoftUpdateClick(const std::string& current_version,
                                                       const std::string& new_version) {
  LogEvent("dialog_soft_update_click", {"current_version", current_version, "new_version", new_version});
}

void GeneralGameEventTracker::LogDialogSoftUpdateCancel(const std::string& current_version,
                                                        const std::string& new_version) {
  LogEvent("dialog_soft_update_cancel", {"current_version", current_version, "new_version", new_version});
}

void GeneralGameEventTracker::LogDialogForceUpdateShow(const std::string& current_version,
                                                       const std::string& new_version) {
  LogEvent("dialog_force_update_show", {"current_version", current_version, "new_version", new_version});
}

void GeneralGameEventTracker::LogDialogForceUpdateClick(const std::string& current_version,
                                                        const std::string& new_version) {
  LogEvent("dialog_force_update_click", {"current_version", current_version, "new_version", new_version});
}

void GeneralGameEventTracker::LogRewardClickToShow(AdsType adsType, AdsSource adsSource) {
  LogEvent("rewarded_click_to_show", {"type", Name(adsType), "source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogRewardShow(AdsType adsType, AdsSource adsSource) {
  LogEvent("rewarded_show", {"type", Name(adsType), "source", Name(adsSource), "days", Days()});
}

// The reason comes from the network check, while the caller's error text is passed on unchanged
// beside it.
void GeneralGameEventTracker::LogRewardShowFail(AdsType adsType, AdsSource adsSource, const std::string& error) {
  LogEvent("rewarded_show_fail", {"type", Name(adsType), "source", Name(adsSource), "reason", NoAdReason(), "error",
                                  error, "days", Days()});
}

void GeneralGameEventTracker::LogRewardClick(AdsType adsType, AdsSource adsSource) {
  LogEvent("rewarded_click", {"type", Name(adsType), "source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogRewardComplete(AdsType adsType, AdsSource adsSource) {
  LogEvent("rewarded_complete", {"type", Name(adsType), "source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogRewardSkip(AdsType adsType, AdsSource adsSource) {
  LogEvent("rewarded_skip", {"type", Name(adsType), "source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogInterCanShow(AdsSource adsSource) {
  LogEvent("inters_can_show", {"source", Name(adsSource), "days", Days()});
}

// Here the caller states the reason, so the network check is not consulted, unlike for rewarded
// ads and banners.
void GeneralGameEventTracker::LogInterShowFail(const std::string& error, AdsSource adsSource, AdsFailReason reason) {
  LogEvent("inters_show_fail", {"source", Name(adsSource), "reason", Name(reason), "error", error, "days", Days()});
}

void GeneralGameEventTracker::LogInterClickToShow(AdsSource adsSource) {
  LogEvent("inters_click_to_show", {"source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogInterShow(AdsSource adsSource) {
  LogEvent("inters_show", {"source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogInterClose(AdsSource adsSource) {
  LogEvent("inters_close", {"source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogInterClick(AdsSource adsSource) {
  LogEvent("inters_click", {"source", Name(adsSource), "days", Days()});
}

void GeneralGameEventTracker::LogBannerShow() { LogEvent("banner_show", {"days", Days()}); }

void GeneralGameEventTracker::LogBannerClick() { LogEvent("banner_click", {"days", Days()}); }

void GeneralGameEventTracker::LogBannerShowFail(const std::string& error) {
  LogEvent("banner_show_fail", {"reason", NoAdReason(), "error", error, "days", Days()});
}

}  // namespace TelvaneEventTracker
