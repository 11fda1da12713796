/*
 * Holds the one log threshold of the process and writes lines that have already passed it.
 */
#include "server/ServerLog.h"

namespace quorvix::server::log {

Level& Threshold() {
  // Built on the first call, so code that logs during static initialization finds it ready.
  static Level threshold = Level::Info;
  return threshold;
}

bool ParseLevel(const std::string& name, Level& level) {
  static const std::pair<const char*, Level> kNames[] = {
      {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning}, {"error", Level::Error},
      {"off", Level::Off}};
  for (const auto& [text, value] : kNames) {
    if (name == text) {
      level = value;
      return true;
    }
  }
  return false;
}

void Write(Level level, const std::string& line) {
  // Indexed by Level, so the order must follow the enum. The mutex keeps lines from different
  // threads whole.
  static const char* const kTags[] = {"debug", "info", "warning", "error"};
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cerr << '[' << kTags[static_cast<int>(level)] << "] " << line << '\n';
}

}  // namespace quorvix::server::log
