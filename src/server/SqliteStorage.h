#pragma once
// The embedded engine: one SQLite file, one connection behind a lock (SQLite writes one at a time
// anyway), in write-ahead-log mode.
#include <mutex>
#include <string>

#include "server/Storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvix::server {

class SqliteStorage : public Storage {
 public:
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;

  void AddPlayer(const PlayerAccount& player) override;
  std::optional<std::string> PlayerOfToken(const std::string& tokenHash) override;
  void PutScore(int32_t season, const ScoreRecord& record) override;
  bool PatchScore(int32_t season, const std::string& userid, const ScoreChange& change) override;
  std::vector<ScoreRecord> Top(int32_t season, RankBy by, int limit) override;
  std::optional<ScoreRecord> Score(int32_t season, const std::string& userid) override;

 private:
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(const char* what);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace quorvix::server
