/*
 * Filters log lines by a process-wide level and sends them to the sink if one is set, otherwise to
 * standard error. LevelName supplies both the printed prefix and the names ParseLevel accepts.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace qv::log {
namespace {
LogLevel currentLevel = LogLevel::Info;
Sink currentSink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "off";
}
}  // namespace

void SetLevel(LogLevel level) { currentLevel = level; }
LogLevel Level() { return currentLevel; }

bool ParseLevel(std::string_view text, LogLevel& level) {
  for (LogLevel candidate : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
    if (text == LevelName(candidate)) {
      // Written on a match, so a failed parse leaves the caller's level unchanged.
      level = candidate;
      return true;
    }
  }
  return false;
}

void SetSink(Sink sink) { currentSink = std::move(sink); }

void Write(LogLevel level, std::string_view line) {
  if (level < currentLevel) return;
  if (currentSink) {
    // The sink gets the bare line, without the level prefix.
    currentSink(level, line);
    return;
  }
  // A string_view need not end in a null character, so its length is passed.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace qv::log
