#pragma once
// One value as the service holds it, JSON as written in the console. Console values are often
// text, so the typed reads also accept "true"/"false" (and "1"/"0") as a bool and decimal text as
// an integer; anything else throws RemoteConfigTypeError.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace qv {

class RemoteConfigValue {
 public:
  // Static: the key has neither a fetched nor a default value; it reads as false, 0 and "".
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;
  RemoteConfigValue(nlohmann::json value, Source source);

  bool AsBool() const;
  int64_t AsLong() const;
  // Never fails: text as it is, anything else as its JSON text.
  std::string AsString() const;

  Source source() const { return source_; }

 private:
  nlohmann::json value_;
  Source source_ = Source::Static;
};

}  // namespace qv
