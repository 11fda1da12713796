/*
 * Turns a stored value into text by visiting the variant with one overload for each type it can
 * hold.
 */
#include "platform/services/clouddb/CloudValue.h"

#include <charconv>

namespace qv {

std::string CloudValueText(const CloudValue& value) {
  struct Text {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t number) const { return std::to_string(number); }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      char buffer[32];
      // Without a precision, to_chars writes the shortest digits that read back exactly and adds
      // no terminating zero, so the string is built from its end pointer.
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
      return std::string(buffer, end);
    }
  };
  return std::visit(Text{}, value);
}

}  // namespace qv
