/*
 * Converts one JSON value on request, keeping the stored value as it was. A Static source is
 * answered before the JSON is looked at; after that a matching JSON type is tried first and text
 * second. What fits neither ends in TypeError for the bool and integer reads.
 */
#include "platform/services/remoteconfig/RemoteConfigValue.h"

#include <charconv>
#include <limits>

#include "platform/services/remoteconfig/RemoteConfigTypeError.h"

namespace qv {

namespace {

// Dumping keeps the quotes around text, so the message tells "5" from 5.
RemoteConfigTypeError TypeError(const nlohmann::json& value, const char* wanted) {
  return RemoteConfigTypeError("remote value " + value.dump() + " is not " + wanted);
}

}  // namespace

RemoteConfigValue::RemoteConfigValue(nlohmann::json value, Source source)
    : value_(std::move(value)), source_(source) {}

// Text must match exactly, so "True" throws, and so does the JSON number 1.
bool RemoteConfigValue::AsBool() const {
  if (source_ == Source::Static) return false;
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_string()) {
    const auto& text = value_.get_ref<const std::string&>();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  throw TypeError(value_, "a bool");
}

int64_t RemoteConfigValue::AsLong() const {
  if (source_ == Source::Static) return 0;
  // The library counts unsigned numbers as integers too, and its parser stores 5 as unsigned but
  // -5 as signed, hence the exclusion.
  if (value_.is_number_integer() && !value_.is_number_unsigned()) return value_.get<int64_t>();
  if (value_.is_number_unsigned()) {
    auto unsignedValue = value_.get<uint64_t>();
    // Above 9223372036854775807 the cast would change the value, so such a number falls through to
    // the throw.
    if (unsignedValue <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return static_cast<int64_t>(unsignedValue);
    }
  }
  if (value_.is_string()) {
    const auto& text = value_.get_ref<const std::string&>();
    int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up: "-7" is read, while "12a", " 12" and "+12" throw.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return parsed;
  }
  throw TypeError(value_, "a 64-bit integer");
}

std::string RemoteConfigValue::AsString() const {
  // A JSON null reads as empty text, not as "null".
  if (source_ == Source::Static || value_.is_null()) return "";
  if (value_.is_string()) return value_.get<std::string>();
  return value_.dump();
}

}  // namespace qv
