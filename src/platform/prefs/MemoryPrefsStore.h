/*
 * Declares the in-memory store, whose whole state is one map that disappears with the object.
 */
#pragma once
// Preferences that last as long as the process: the store until the app sets one, and for tests.
#include "platform/prefs/PrefsStore.h"

namespace qv {

class MemoryPrefsStore : public PrefsStore {
 public:
  MemoryPrefsStore() = default;
  // Starts from given entries, such as a copy taken with Entries() of another store.
  explicit MemoryPrefsStore(PrefsEntries entries) : values(std::move(entries)) {}

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Returns a copy, so later writes here do not show in it.
  PrefsEntries Entries() const override { return values; }

 private:
  // Defined in the .cpp, where the three typed getters instantiate it; other source files cannot
  // use it.
  template <typename T>
  T Get(const std::string& key, const T& defaultValue) const;

  PrefsEntries values;
};

}  // namespace qv
