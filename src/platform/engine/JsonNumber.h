#pragma once
// A number of a JSON document as T, when T can hold it. nlohmann converts anything numeric into any
// arithmetic type, and a value out of the type's range (1e76 into an unsigned, 1e300 into a float)
// is undefined behaviour; outside data is checked first.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace qv {

// Throws std::invalid_argument naming `what` for a value that is no number of T's range (integers
// must be whole numbers).
template <typename T, typename Json>
T JsonNumber(const Json& value, const std::string& what) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_integral_v<T>) {
    bool fits = false;
    if (value.is_number_unsigned()) {
      fits = value.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    } else if (value.is_number_integer()) {
      const int64_t number = value.template get<int64_t>();
      fits = (std::is_signed_v<T> || number >= 0) &&
             number >= static_cast<int64_t>(std::numeric_limits<T>::lowest()) &&
             (number < 0 || static_cast<uint64_t>(number) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
    }
    if (!fits) throw std::invalid_argument(what + ": expected a whole number that fits, got " + value.dump());
  } else {
    const bool fits = value.is_number() && std::isfinite(value.template get<double>()) &&
                      std::abs(value.template get<double>()) <= std::numeric_limits<T>::max();
    if (!fits) throw std::invalid_argument(what + ": expected a finite number, got " + value.dump());
  }
  return value.template get<T>();
}

// The member `name` as T, or `fallback` when the object does not have it.
template <typename T, typename Json>
T JsonNumber(const Json& object, const char* name, T fallback) {
  const auto found = object.find(name);
  return found == object.end() ? fallback : JsonNumber<T>(*found, name);
}

}  // namespace qv
