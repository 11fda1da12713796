/*
 * Works out from two stored preferences, the last claimed day and its time, which reward day is
 * open. Awake publishes the instance and does the first check; after that claimableDay_ changes
 * only when CheckRewards runs, since Update merely calls onTick. ClaimPrize checks again, hands
 * the day to the callback, stores the claim and checks once more.
 */
#include "platform/services/dailyreward/DailyRewardTimer.h"

#include <charconv>
#include <cstdio>

#include "platform/engine/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {

QV_STRUCT(DailyReward, fields.Add("type", &DailyReward::type)
                           .Add("amount", &DailyReward::amount)
                           .Add("picture", &DailyReward::picture));
QV_COMPONENT(DailyRewardTimer, fields.Add("rewards", &DailyRewardTimer::rewards)
                                   .Add("restartAfterMissedDay", &DailyRewardTimer::restartAfterMissedDay));

namespace {

DailyRewardTimer*& CurrentInstance() {
  static DailyRewardTimer* instance = nullptr;
  return instance;
}

// Empty until SetClock fills it, which Now() takes to mean the system clock.
DailyRewardTimer::Clock& CurrentClock() {
  static DailyRewardTimer::Clock clock;
  return clock;
}

int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string Format(std::chrono::seconds span, const char* format) {
  // 18429 seconds give 5, 7 and 9. Hours do not wrap at a day, so 90000 seconds show 25 hours. The
  // format must take three long long values.
  const int64_t total = std::max<int64_t>(0, span.count());
  char text[40];
  std::snprintf(text, sizeof text, format, static_cast<long long>(total / 3600), static_cast<long long>(total / 60 % 60),
                static_cast<long long>(total % 60));
  return text;
}

}  // namespace

DailyRewardTimer* DailyRewardTimer::Instance() { return CurrentInstance(); }

void DailyRewardTimer::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

std::chrono::system_clock::time_point DailyRewardTimer::Now() {
  const Clock& clock = CurrentClock();
  return clock ? clock() : std::chrono::system_clock::now();
}

void DailyRewardTimer::Awake() {
  CurrentInstance() = this;
  CheckRewards();
  const int lastDay = LastClaimedDay();
  if (claimableDay_ > 0) {
    log::Info("Daily reward: day ", claimableDay_, " can be claimed");
  } else {
    log::Info("Daily reward: day ", lastDay, " claimed, day ", lastDay + 1, " in ", FormatClock(TimeLeft()));
  }
}

void DailyRewardTimer::OnDestroy() {
  // A newer instance may have taken the place already and must not be cleared.
  if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

void DailyRewardTimer::Update() {
  if (onTick) onTick();
}

int DailyRewardTimer::LastClaimedDay() const { return PrefsStore::Current().GetInt(kLastClaimedDayKey, 0); }

int64_t DailyRewardTimer::LastClaimTime() const {
  const std::string text = PrefsStore::Current().GetString(kLastClaimTimeKey, "0");
  int64_t seconds = 0;
  // Text that does not parse leaves 0, so the last claim counts as long past and a new one is due.
  std::from_chars(text.data(), text.data() + text.size(), seconds);
  return seconds;
}

void DailyRewardTimer::CheckRewards() {
  const int lastDay = LastClaimedDay();
  if (lastDay <= 0) {
    claimableDay_ = 1;
    return;
  }
  const int64_t elapsed = UnixSeconds(Now()) - LastClaimTime();
  const int64_t interval = kClaimInterval.count();
  // With the interval of 86400 seconds, 86399 elapsed offers nothing, 86400 the next day, and
  // 172800 day 1 if restartAfterMissedDay is set.
  if (elapsed < interval) {
    claimableDay_ = 0;
  } else if (restartAfterMissedDay && elapsed >= 2 * interval) {
    claimableDay_ = 1;
  } else {
    // With seven rewards, day 6 leads to 7 and day 7 to 1. The >= also covers a stored day beyond
    // a table that has become shorter.
    claimableDay_ = lastDay >= static_cast<int>(rewards.size()) ? 1 : lastDay + 1;
  }
}

const DailyReward* DailyRewardTimer::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(day) - 1];
}

void DailyRewardTimer::ClaimPrize() {
  CheckRewards();
  // A copy, so a callback that runs CheckRewards cannot change which day is recorded.
  const int day = claimableDay_;
  if (day == 0) return;
  if (onClaimPrize) onClaimPrize(day);
  PrefsStore& store = PrefsStore::Current();
  store.SetInt(kLastClaimedDayKey, day);
  store.SetString(kLastClaimTimeKey, std::to_string(UnixSeconds(Now())));
  // The claim just stored is seconds old at most, so this sets claimableDay_ to 0 and a repeated
  // call claims nothing.
  CheckRewards();
}

std::chrono::seconds DailyRewardTimer::TimeLeft() const {
  // Before the first claim day 1 is open at once, as in CheckRewards.
  if (LastClaimedDay() <= 0) return std::chrono::seconds(0);
  return std::chrono::seconds(LastClaimTime() + kClaimInterval.count() - UnixSeconds(Now()));
}

std::string DailyRewardTimer::FormatClock(std::chrono::seconds span) { return Format(span, "%02lld:%02lld:%02lld"); }

std::string DailyRewardTimer::FormatUnits(std::chrono::seconds span) { return Format(span, "%02lldh %02lldm %02llds"); }

}  // namespace qv
