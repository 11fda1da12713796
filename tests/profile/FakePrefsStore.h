/*
 * Keeps each preference in a map from key to an int, a float or a string, behind the PrefsStore
 * interface. The typed getters share one lookup that returns a value only when it was stored with
 * the type asked for.
 */
#pragma once
// An in-memory preference store installed as the current one for the life of a test.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/prefs/PrefsStore.h"

namespace quorvix::testing {

class FakePrefsStore : public qv::PrefsStore {
 public:
  // Installs a new store as current and returns it; it stays owned by PrefsStore.
  static FakePrefsStore& Install() {
    auto store = std::make_unique<FakePrefsStore>();
    // Taken before the move, which leaves the local pointer null; the object itself stays where it
    // is on the heap.
    FakePrefsStore& installed = *store;
    qv::PrefsStore::SetCurrent(std::move(store));
    return installed;
  }

  int32_t GetInt(const std::string& key, int32_t defaultValue) const override { return Get(key, defaultValue); }
  float GetFloat(const std::string& key, float defaultValue) const override { return Get(key, defaultValue); }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return Get(key, defaultValue);
  }
  // A setter replaces the old value whatever its type, so a key holds one type at a time.
  void SetInt(const std::string& key, int32_t value) override { values[key] = value; }
  void SetFloat(const std::string& key, float value) override { values[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  // True for a value of any type, even when a getter of another type would return its default.
  bool HasKey(const std::string& key) const override { return values.contains(key); }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  void DeleteAll() override { values.clear(); }

 private:
  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // get_if gives null on a type mismatch, so an int 5 read through GetFloat yields the default,
    // not 5.0.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
  }

  std::map<std::string, std::variant<int32_t, float, std::string>> values;
};

}  // namespace quorvix::testing
