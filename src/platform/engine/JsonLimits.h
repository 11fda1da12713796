#pragma once
// Bounds for JSON read from files and answers the game does not control. Deeper documents would
// overflow the stack of every recursive walk after the parse (copies, writes, readers of fields),
// and larger ones cost memory and time at every start; both are refused before parsing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

struct JsonLimits {
  std::size_t maxBytes = 16 << 20;
  int maxDepth = 64;  // arrays and objects inside each other, the outermost counting 1

  // Empty when the text keeps to the limits, else what it breaks ("nested deeper than 64 levels").
  // Reads the text once without parsing; brackets inside strings do not count.
  std::string Check(std::string_view text) const;

  // The document, or nothing with the reason in `problem` (a limit or the JSON error).
  template <typename Json = nlohmann::json>
  std::optional<Json> Parse(std::string_view text, std::string& problem) const {
    problem = Check(text);
    if (!problem.empty()) return std::nullopt;
    try {
      return Json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
      problem = failure.what();
      return std::nullopt;
    }
  }
};

}  // namespace qv
