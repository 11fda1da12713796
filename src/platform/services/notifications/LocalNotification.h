#pragma once
// A one-shot local notification: what it shows and when it is due.
#include <chrono>
#include <string>

namespace qv {

struct LocalNotification {
  std::string identifier;
  std::string title;
  std::string body;
  std::chrono::system_clock::time_point fireTime;
};

}  // namespace qv
