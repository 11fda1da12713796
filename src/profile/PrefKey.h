#pragma once
// One row of the preference key table: the key (or the prefix of a family of keys), how its value
// is stored and what reading it gives while it is absent.
#include <cstdint>
#include <string_view>
#include <variant>

namespace quorvix {

enum class PrefKind { Bool, Int, Long, String, Json };

// std::monostate: no default of its own (absent until written, or the caller supplies it).
using PrefDefault = std::variant<std::monostate, bool, int32_t, int64_t, std::string_view>;

struct PrefKey {
  std::string_view key;
  PrefKind kind;
  PrefDefault defaultValue;
  bool isPrefix = false;  // the stored keys are this text followed by an item id
};

}  // namespace quorvix
