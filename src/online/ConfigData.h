#pragma once
// The remote values by key, in the order the keys were added. Readers ask for the type the key is
// stored with; another type is an error (qv::RemoteConfigTypeError), as a cast of a boxed value.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvix {

class ConfigData {
 public:
  using Value = std::variant<bool, int64_t, std::string>;
  using Entry = std::pair<std::string, Value>;

  // A key already present keeps its position.
  void Set(const std::string& key, Value value);
  bool Contains(const std::string& key) const;
  // A missing key throws std::out_of_range.
  const Value& Get(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  int64_t GetLong(const std::string& key) const;
  const std::string& GetString(const std::string& key) const;

  const std::vector<Entry>& Entries() const { return entries_; }
  // One JSON object in key order, values with their own JSON types.
  nlohmann::ordered_json ToJson() const;

 private:
  template <typename T>
  const T& GetAs(const std::string& key, const char* typeName) const;

  std::vector<Entry> entries_;
};

}  // namespace quorvix
