/*
 * Holds preferences in a map of typed values; the three getters share one lookup that checks the
 * stored type, and writes replace the whole entry.
 */
#include "platform/prefs/MemoryPrefsStore.h"

#include <type_traits>

#include "platform/log/Log.h"

namespace qv {
namespace {

// In the order of the stored variant's alternatives.
constexpr const char* kKindNames[] = {"an integer", "a number", "text"};

}  // namespace

// An absent key gives the default silently, a value of another type gives it with a warning.
// Nothing is converted: after SetInt("a", 3), GetFloat("a", 1.f) returns 1.
template <typename T>
T MemoryPrefsStore::Get(const std::string& key, const T& defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  if (value != nullptr) return *value;
  // The index of T among the alternatives of PrefsValue, so it must follow that order, as
  // kKindNames does.
  const size_t wanted = std::is_same_v<T, int32_t> ? 0 : std::is_same_v<T, float> ? 1 : 2;
  log::Warning("Preferences: \"", key, "\" holds ", kKindNames[found->second.index()], ", read as ",
               kKindNames[wanted], "; the default is used");
  return defaultValue;
}

int32_t MemoryPrefsStore::GetInt(const std::string& key, int32_t defaultValue) const { return Get(key, defaultValue); }

float MemoryPrefsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

std::string MemoryPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

// Assignment replaces the type along with the value, so a key may change kind.
void MemoryPrefsStore::SetInt(const std::string& key, int32_t value) { values[key] = value; }

void MemoryPrefsStore::SetFloat(const std::string& key, float value) { values[key] = value; }

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) { values[key] = value; }

bool MemoryPrefsStore::HasKey(const std::string& key) const { return values.contains(key); }

void MemoryPrefsStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryPrefsStore::DeleteAll() { values.clear(); }

}  // namespace qv
