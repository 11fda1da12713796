#pragma once
// Collects log lines for the life of a test instead of writing them to standard error.
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace quorvix::testing {

class LogCapture {
 public:
  LogCapture() {
    qv::log::SetSink([this](qv::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { qv::log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;
};

}  // namespace quorvix::testing
