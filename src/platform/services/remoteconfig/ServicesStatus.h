#pragma once
// The outcome of the online services' start-up check: available, or why not.
#include <string_view>

namespace qv {

enum class ServicesStatus { Available, StorageUnavailable };

constexpr std::string_view ServicesStatusName(ServicesStatus status) {
  switch (status) {
    case ServicesStatus::Available: return "Available";
    case ServicesStatus::StorageUnavailable: return "StorageUnavailable";
  }
  return "Unknown";
}

}  // namespace qv
