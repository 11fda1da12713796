#pragma once
// Plain text log lines with a level, written to standard error (or a sink set by tests).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace qv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

void SetLevel(LogLevel level);
LogLevel Level();
bool ParseLevel(std::string_view text, LogLevel& level);  // "debug", "info", "warning", "error", "off"

// Replaces the output; an empty function restores standard error.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);

void Write(LogLevel level, std::string_view line);

template <typename... Parts>
void Print(LogLevel level, const Parts&... parts) {
  if (level < Level()) return;
  std::ostringstream line;
  (line << ... << parts);
  Write(level, line.str());
}

template <typename... Parts> void Debug(const Parts&... parts) { Print(LogLevel::Debug, parts...); }
template <typename... Parts> void Info(const Parts&... parts) { Print(LogLevel::Info, parts...); }
template <typename... Parts> void Warning(const Parts&... parts) { Print(LogLevel::Warning, parts...); }
template <typename... Parts> void Error(const Parts&... parts) { Print(LogLevel::Error, parts...); }

}  // namespace log
}  // namespace qv
