#pragma once
// Collects log lines while alive, so tests can check what was said and how loudly.
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace qv {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() : previousLevel(log::Level()) {
    log::SetLevel(LogLevel::Debug);
    log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  ~LogCapture() {
    log::SetSink({});
    log::SetLevel(previousLevel);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> At(LogLevel level) const {
    std::vector<Line> found;
    for (const Line& line : lines) {
      if (line.level == level) found.push_back(line);
    }
    return found;
  }

  std::vector<Line> lines;

 private:
  LogLevel previousLevel;
};

}  // namespace qv
