#include "core/LeaderboardRivals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "profile/GameData.h"

namespace quorvix {

namespace {

// The share of its final standing a rival has reached on a day of the month: a quarter on the first
// day, all of it by the last.
double MonthProgress(std::chrono::system_clock::time_point now) {
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const unsigned dayOfMonth = static_cast<unsigned>(date.day());
  return 0.25 + 0.75 * std::min(1.0, dayOfMonth / 31.0);
}

int64_t SeasonStartSeconds(int64_t season) {
  const std::chrono::year_month_day first{std::chrono::year(static_cast<int>(season / 100)),
                                          std::chrono::month(static_cast<unsigned>(season % 100)),
                                          std::chrono::day(1)};
  if (!first.ok()) return 0;
  return std::chrono::sys_seconds(std::chrono::sys_days(first)).time_since_epoch().count();
}

}  // namespace

std::vector<UserScore> LeaderboardRivals::ForSeason(int64_t season, const NameDictionary& names,
                                                    std::chrono::system_clock::time_point now) {
  // A generator of its own: the game's seeded random source must not move for the board.
  std::mt19937 random(static_cast<uint32_t>(season));
  std::uniform_real_distribution<double> unit(0, 1);
  const double progress = MonthProgress(now);
  const int64_t stamp = UserScore::kSecondsFromYearOneToUnixEpoch + SeasonStartSeconds(season);

  std::vector<UserScore> rivals;
  rivals.reserve(kCount);
  for (int index = 0; index < kCount; ++index) {
    std::string name = "Bot " + std::to_string(index + 1);
    if (!names.Entries().empty()) {
      const auto& entry = names.Entries()[static_cast<size_t>(unit(random) * names.Entries().size())];
      if (!entry.second.empty()) name = entry.second[static_cast<size_t>(unit(random) * entry.second.size())];
    }
    // Few at the top, many in the middle: the standing falls off with the square of the place.
    const double place = static_cast<double>(index) / kCount;
    const double standing = (1 - place) * (1 - place) * (0.85 + 0.3 * unit(random));
    const auto trophy = static_cast<int32_t>(std::lround(kBestTrophies * standing * progress));
    const double level = std::min<double>(GameData::MaxLevel, 1 + trophy / 40.0 + unit(random) * 3);
    const auto coin = static_cast<int32_t>(100 + std::lround(unit(random) * 1900));
    char id[16];
    std::snprintf(id, sizeof id, "bot-%02d", index + 1);
    UserScore rival(id, name, trophy, std::floor(level * 100) / 100, coin);
    rival.Timestamp = stamp + index;
    rivals.push_back(std::move(rival));
  }
  return rivals;
}

}  // namespace quorvix
