#pragma once
// One stored value of the cloud database: text, a 32-bit or 64-bit integer, or a double. Records are
// flat maps of child name to value.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace qv {

using CloudValue = std::variant<std::string, int32_t, int64_t, double>;
using CloudRecord = std::map<std::string, CloudValue>;

// The value as the database reports it in a snapshot: text as it is, numbers in decimal (doubles
// with enough digits to read back the same value).
std::string CloudValueText(const CloudValue& value);

}  // namespace qv
