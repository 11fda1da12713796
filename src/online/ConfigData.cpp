/*
 * Keeps typed values in a vector of key and value pairs, searched from the front, so the order of
 * insertion carries through to the JSON. Set is the sole writer and keeps keys unique. Typed
 * getters pass through Get, which rejects a missing key, before GetAs checks the type.
 */
#include "online/ConfigData.h"

#include <algorithm>
#include <stdexcept>

#include "platform/services/remoteconfig/RemoteConfigTypeError.h"

namespace quorvix {

void ConfigData::Set(const std::string& key, Value value) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
  if (found != entries_.end()) {
    // The new value may have another type than the old one; getters go by the latest.
    found->second = std::move(value);
  } else {
    entries_.emplace_back(key, std::move(value));
  }
}

bool ConfigData::Contains(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
}

const ConfigData::Value& ConfigData::Get(const std::string& key) const {
  for (const auto& [name, value] : entries_) {
    // The reference points into entries_, so a later Set can change or invalidate it.
    if (name == key) return value;
  }
  throw std::out_of_range("no remote key \"" + key + "\"");
}

template <typename T>
const T& ConfigData::GetAs(const std::string& key, const char* typeName) const {
  const Value& value = Get(key);
  // The held type must match exactly: a stored integer 1 read through GetBool throws instead of
  // converting.
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw qv::RemoteConfigTypeError("remote key \"" + key + "\" does not hold " + typeName);
}

bool ConfigData::GetBool(const std::string& key) const { return GetAs<bool>(key, "a bool"); }

int64_t ConfigData::GetLong(const std::string& key) const { return GetAs<int64_t>(key, "a 64-bit integer"); }

const std::string& ConfigData::GetString(const std::string& key) const { return GetAs<std::string>(key, "text"); }

nlohmann::ordered_json ConfigData::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& entry : entries_) {
    std::visit([&](const auto& typed) { object[entry.first] = typed; }, entry.second);
  }
  return object;
}

}  // namespace quorvix
