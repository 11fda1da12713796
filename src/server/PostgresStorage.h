#pragma once
// The PostgreSQL engine, for a board past one machine: a pool of connections (one per request in
// flight), prepared statements, reads without a transaction and each write its own commit.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace quorvix::server {

class PostgresStorage : public Storage {
 public:
  PostgresStorage(std::string address, size_t connections);
  ~PostgresStorage() override;

  void AddPlayer(const PlayerAccount& player) override;
  std::optional<std::string> PlayerOfToken(const std::string& tokenHash) override;
  void PutScore(int32_t season, const ScoreRecord& record) override;
  bool PatchScore(int32_t season, const std::string& userid, const ScoreChange& change) override;
  std::vector<ScoreRecord> Top(int32_t season, RankBy by, int limit) override;
  std::optional<ScoreRecord> Score(int32_t season, const std::string& userid) override;

 private:
  class Lease;
  struct Connection;  // a pqxx connection with the statements prepared
  std::unique_ptr<Connection> Connect() const;

  std::string address_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;
  size_t capacity_;
};

}  // namespace quorvix::server
