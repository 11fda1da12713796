#pragma once
// Environment variables behind a function, so tests can hand in their own values.
#include <functional>
#include <optional>
#include <string>

namespace qv {

// The value of a variable, or nothing when it is unset. Callers treat an empty value as unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

std::optional<std::string> ProcessEnvironment(const std::string& name);

// The value when set and not empty.
std::optional<std::string> NonEmptyVariable(const EnvironmentLookup& environment, const std::string& name);

}  // namespace qv
