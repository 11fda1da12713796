/*
 * Measures raw JSON text with a depth counter and two string flags, without a stack or a parse.
 */
#include "platform/engine/JsonLimits.h"

namespace qv {

std::string JsonLimits::Check(std::string_view text) const {
  if (text.size() > maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
  }
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string.
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 64, the 65th bracket open at once is refused.
      if (++depth > maxDepth) return "nested deeper than " + std::to_string(maxDepth) + " levels";
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace qv
