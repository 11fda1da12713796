#pragma once
// Preferences kept in prefs.db (SQLite) in the data directory. Each Set is its own committed transaction
// in write-ahead-log mode, so a value survives the process being killed once Set has returned.
// While another process holds the file, changes wait in a queue (reads see them) and are written
// together once it is free; a file that stops taking writes leaves the changes for this run only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/services/device/DataDirectory.h"

namespace qv {

class SqlitePrefsStore : public PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens or creates prefs.db. A file that is not a database, is corrupt or cannot be read is moved
  // aside to prefs.db.damaged-<UTC time> (with a warning naming both paths) and the store starts empty.
  // When no file can be used at all (the directory cannot be written, the file is read-only) an error
  // is logged and the preferences last for this run only. Never throws for a bad file.
  explicit SqlitePrefsStore(const DataDirectory& directory);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  PrefsEntries Entries() const override;
  bool KeepsValues() const override { return keepsValues; }

 private:
  class Connection;
  struct Change;

  void Write(Change change);
  void Flush();
  void Refused(int code);
  // The latest queued change that decides the key, if any.
  const Change* Queued(const std::string& key) const;
  template <typename T>
  std::optional<T> QueuedValue(const std::string& key, const T& defaultValue) const;

  std::unique_ptr<Connection> connection;
  std::string path;
  std::vector<Change> pending;  // in order; empty unless the file was held or stopped taking writes
  bool held = false;
  bool keepsValues = true;
};

}  // namespace qv
