#pragma once
// One serialised field of a registered type: its name in files and how to read a value into it.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qv {

class FieldReader;

struct FieldBinding {
  std::string name;
  // The owner is the registered type itself (not a base), passed as void* by the registry.
  std::function<void(FieldReader& reader, const nlohmann::json& value, void* owner)> read;
};

}  // namespace qv
