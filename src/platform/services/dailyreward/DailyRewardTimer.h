#pragma once
// The daily-reward calendar's clock: which day of the reward table can be claimed now, and how long
// until the next one. A day becomes claimable 24 h after the previous claim; after the table's last
// day the calendar starts again at day 1. The last claimed day and its time are kept in the
// preference store. One instance, created with the lobby.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace qv {

// One day of the reward table.
struct DailyReward {
  std::string type;  // the game's reward kind, by name
  int32_t amount = 0;
  std::string picture;  // sprite name
};

class DailyRewardTimer : public Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kLastClaimedDayKey = "DAILY_REWARD_LAST_DAY";
  static constexpr const char* kLastClaimTimeKey = "DAILY_REWARD_LAST_TIME";  // Unix seconds, as text
  static constexpr std::chrono::seconds kClaimInterval = std::chrono::hours(24);

  // Day n is entry n - 1.
  std::vector<DailyReward> rewards;
  // A gap of two intervals or more since the last claim starts the calendar again at day 1.
  bool restartAfterMissedDay = false;

  // Called with the claimed day, before the claim is recorded.
  std::function<void(int day)> onClaimPrize;
  // Called every frame while the timer runs.
  std::function<void()> onTick;

  static DailyRewardTimer* Instance();
  // Replaces the system clock (tests jump days with it); an empty function restores it.
  static void SetClock(Clock clock);

  // Works out the claimable day from the stored last claim and the clock. A clock set back before
  // the last claim offers nothing until it passes a day after that claim again, so turning the
  // clock back and forth gains no day.
  void CheckRewards();
  int ClaimableDay() const { return claimableDay_; }  // 0: none
  int LastClaimedDay() const;                         // 0: none
  // Null outside the table.
  const DailyReward* GetReward(int day) const;
  // Nothing unless a day is claimable.
  void ClaimPrize();
  // Until 24 h after the last claim (more after the clock was set back): zero or negative once a
  // claim is due.
  std::chrono::seconds TimeLeft() const;

  // Hours, minutes and seconds of a span, two digits each: "05:07:09" and "05h 07m 09s". A span
  // below zero reads as zero.
  static std::string FormatClock(std::chrono::seconds span);
  static std::string FormatUnits(std::chrono::seconds span);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::chrono::system_clock::time_point Now();
  int64_t LastClaimTime() const;

  int claimableDay_ = 0;
};

}  // namespace qv
