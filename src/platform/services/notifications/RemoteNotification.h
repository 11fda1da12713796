#pragma once
// A push notification as it reaches the game: only its data payload, in the order it was sent.
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct RemoteNotification {
  std::vector<std::pair<std::string, std::string>> data;
};

}  // namespace qv
