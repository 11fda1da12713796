#pragma once
// The embedded cloud database: the same tree in a SQLite file of the data directory, for play on one
// machine without a server. One row per value of a record; an index per (location, child, value)
// serves the ordered, limited reads. A damaged file is moved aside with a warning and a new one
// started, so the board never stops the game.
#include <filesystem>
#include <string>

#include "platform/services/clouddb/CloudDatabase.h"
#include "platform/services/clouddb/WorkQueue.h"

struct sqlite3;

namespace qv {

class SqliteCloudDatabase : public CloudDatabase {
 public:
  static constexpr const char* kFileName = "leaderboard.db";
  static constexpr const char* kInMemory = ":memory:";

  explicit SqliteCloudDatabase(const std::filesystem::path& file);
  ~SqliteCloudDatabase() override;

  void SignIn(const std::string& proposedUserId, const std::string& name, SignInDone done) override;
  void Read(const CloudPath& path, const CloudQuery& query, ReadDone done) override;
  void SetValue(const CloudPath& path, const CloudRecord& record, WriteDone done) override;
  void UpdateChildren(const CloudPath& path, const CloudRecord& children, WriteDone done) override;
  void WaitForPendingWork() override { queue_.Drain(); }

 private:
  bool Open(const std::filesystem::path& file, std::string& problem);
  CloudReadResult ReadNow(const CloudPath& path, const CloudQuery& query);
  bool WriteNow(const CloudPath& path, const CloudRecord& children, bool replace);

  sqlite3* db_ = nullptr;
  WorkQueue queue_;  // last: the worker stops before the connection closes
};

}  // namespace qv
