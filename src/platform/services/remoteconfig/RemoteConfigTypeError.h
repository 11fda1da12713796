#pragma once
// A remote value read as a type it cannot be read as (text where a bool is expected).
#include <stdexcept>

namespace qv {

class RemoteConfigTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qv
