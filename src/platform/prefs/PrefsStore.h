#pragma once
// The key-value preference store: 32-bit integers, floats and strings by key. Every write is
// durable at once. One store is current for the process (set by the app, or by a test).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace qv {

using PrefsValue = std::variant<int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key with its value, as reads would give them now (a replay starts from a copy).
  virtual PrefsEntries Entries() const = 0;
  // False once values can no longer outlast this run (the storage cannot be written); play goes on.
  virtual bool KeepsValues() const { return true; }

  // The process-wide store. Until one is set, an in-memory store serves. SetCurrent destroys the previous
  // store (references to it dangle); an empty pointer brings back a fresh in-memory store.
  static PrefsStore& Current();
  static void SetCurrent(std::unique_ptr<PrefsStore> store);
};

}  // namespace qv
