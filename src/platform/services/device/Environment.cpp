/*
 * Reads environment variables through a replaceable lookup, folding unset and empty values into
 * one answer.
 */
#include "platform/services/device/Environment.h"

#include <cstdlib>

namespace qv {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  // Copied, because a later change to the environment may invalidate getenv's pointer.
  return std::string(value);
}

std::optional<std::string> NonEmptyVariable(const EnvironmentLookup& environment, const std::string& name) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

}  // namespace qv
