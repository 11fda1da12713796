#pragma once
// The machine-readable record of a run: one JSON object per line, each with "t" (game seconds)
// and "type". Scenarios, benchmarks and balancing read it; nothing is written unless opened.
#include <functional>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace qv {

class EventStream {
 public:
  // Starts writing to the file (truncated). False, with the reason in error, when it cannot.
  static bool Open(const std::string& path, std::string& error);
  static void Close();
  static bool IsOpen();
  // A line could not be written since the file was opened (said once in the log).
  static bool WriteFailed();
  // Writes {"t": <game time>, "type": type, ...fields}; fields keep their order. Listeners hear
  // every event, whether or not a file is open.
  static void Emit(const std::string& type, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

  using Listener = std::function<void(const nlohmann::ordered_json& event)>;
  static void SetListener(Listener listener);
};

}  // namespace qv
