#pragma once
// Days since the first launch, for analytics. The component, placed in a scene loaded at start-up,
// stores the first launch once; "now" and the first launch are read at the first query and stay
// fixed for the process.
#include <cstdint>

#include "platform/engine/Component.h"

namespace quorvix {

class DateTimePlayGame : public qv::Component {
 public:
  static constexpr const char* DATE_INIT_KEY = "DateInitialized";
  static constexpr int64_t SECONDS_PER_DAY = 86400;
  static constexpr int64_t SECONDS_PER_HOUR = 3600;
  static constexpr int64_t SECONDS_PER_MINUTE = 60;

  static int64_t firstTimePlay;
  static int64_t now;
  static bool isInitDate;  // firstTimePlay and now have been read in this process

  // Stores the current Unix seconds as the first launch unless a first launch is stored already.
  static void InitializeDate();
  // Whole days from the first launch to now, truncated towards zero.
  static int32_t GetDaysPassed();

 protected:
  void Awake() override { InitializeDate(); }
};

}  // namespace quorvix
