#pragma once
// The server's log: plain lines on standard error with a level. Request lines name the method, path
// and status, never a header or a body, so tokens never reach the log.
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace quorvix::server::log {

enum class Level { Debug, Info, Warning, Error, Off };

Level& Threshold();
// False for a name other than debug, info, warning, error or off.
bool ParseLevel(const std::string& name, Level& level);
void Write(Level level, const std::string& line);

template <typename... Parts>
void At(Level level, const Parts&... parts) {
  if (level < Threshold()) return;
  std::ostringstream line;
  (line << ... << parts);
  Write(level, line.str());
}

template <typename... Parts>
void Info(const Parts&... parts) { At(Level::Info, parts...); }
template <typename... Parts>
void Warning(const Parts&... parts) { At(Level::Warning, parts...); }
template <typename... Parts>
void Error(const Parts&... parts) { At(Level::Error, parts...); }

}  // namespace quorvix::server::log
