#include "server/PostgresStorage.h"

#include <pqxx/pqxx>

#include <stdexcept>

namespace quorvix::server {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (userid TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (season INTEGER NOT NULL, userid TEXT NOT NULL, username TEXT NOT NULL,
  trophy INTEGER NOT NULL, level DOUBLE PRECISION NOT NULL, coin INTEGER NOT NULL, timestamp BIGINT NOT NULL,
  PRIMARY KEY (season, userid));
CREATE INDEX IF NOT EXISTS scores_by_trophy ON scores (season, trophy DESC, timestamp ASC);
CREATE INDEX IF NOT EXISTS scores_by_level ON scores (season, level DESC, timestamp ASC);
)";

constexpr const char* kColumns = "userid, username, trophy, level, coin, timestamp";

ScoreRecord ReadRecord(const pqxx::row& row) {
  ScoreRecord record;
  record.userid = row[0].as<std::string>();
  record.username = row[1].as<std::string>();
  record.trophy = row[2].as<int32_t>();
  record.level = row[3].as<double>();
  record.coin = row[4].as<int32_t>();
  record.timestamp = row[5].as<int64_t>();
  return record;
}

const char* PatchStatement(ScoreChange::Field field) {
  switch (field) {
    case ScoreChange::Field::Username: return "patch_username";
    case ScoreChange::Field::Trophy: return "patch_trophy";
    case ScoreChange::Field::Level: return "patch_level";
    case ScoreChange::Field::Coin: return "patch_coin";
  }
  return "";
}

}  // namespace

struct PostgresStorage::Connection {
  explicit Connection(const std::string& address) : link(address) {}
  pqxx::connection link;
};

// A connection borrowed from the pool for one call; a broken one is closed, not returned.
class PostgresStorage::Lease {
 public:
  explicit Lease(PostgresStorage& pool) : pool_(pool) {
    std::unique_lock lock(pool_.mutex_);
    pool_.returned_.wait(lock, [this] { return !pool_.idle_.empty() || pool_.open_ < pool_.capacity_; });
    if (!pool_.idle_.empty()) {
      connection_ = std::move(pool_.idle_.back());
      pool_.idle_.pop_back();
      return;
    }
    ++pool_.open_;
    lock.unlock();
    try {
      connection_ = pool_.Connect();
    } catch (...) {
      std::lock_guard relock(pool_.mutex_);
      --pool_.open_;
      pool_.returned_.notify_one();
      throw;
    }
  }
  ~Lease() {
    std::lock_guard lock(pool_.mutex_);
    if (connection_ && connection_->link.is_open()) {
      pool_.idle_.push_back(std::move(connection_));
    } else {
      --pool_.open_;
    }
    pool_.returned_.notify_one();
  }
  pqxx::connection& operator*() { return connection_->link; }

 private:
  PostgresStorage& pool_;
  std::unique_ptr<Connection> connection_;
};

PostgresStorage::PostgresStorage(std::string address, size_t connections)
    : address_(std::move(address)), capacity_(std::max<size_t>(1, connections)) {
  Lease lease(*this);
  try {
    pqxx::work schema(*lease);
    schema.exec(kSchema);
    schema.commit();
  } catch (const std::exception& failure) {
    throw std::runtime_error(std::string("cannot set up the PostgreSQL schema: ") + failure.what());
  }
}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Connect() const {
  std::unique_ptr<Connection> owner;
  try {
    owner = std::make_unique<Connection>(address_);
  } catch (const std::exception& failure) {
    throw std::runtime_error(std::string("cannot reach PostgreSQL: ") + failure.what());
  }
  pqxx::connection* connection = &owner->link;
  connection->prepare("add_player", "INSERT INTO players (userid, name, token_hash, created_at) VALUES ($1, $2, $3, $4)");
  connection->prepare("player_of_token", "SELECT userid FROM players WHERE token_hash = $1");
  connection->prepare("put_score",
                      "INSERT INTO scores (season, userid, username, trophy, level, coin, timestamp) "
                      "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (season, userid) DO UPDATE SET "
                      "username = EXCLUDED.username, trophy = EXCLUDED.trophy, level = EXCLUDED.level, "
                      "coin = EXCLUDED.coin, timestamp = EXCLUDED.timestamp");
  connection->prepare("patch_username", "UPDATE scores SET username = $3 WHERE season = $1 AND userid = $2");
  connection->prepare("patch_trophy", "UPDATE scores SET trophy = $3 WHERE season = $1 AND userid = $2");
  connection->prepare("patch_level", "UPDATE scores SET level = $3 WHERE season = $1 AND userid = $2");
  connection->prepare("patch_coin", "UPDATE scores SET coin = $3 WHERE season = $1 AND userid = $2");
  connection->prepare("top_trophy", std::string("SELECT ") + kColumns +
                                        " FROM scores WHERE season = $1 ORDER BY trophy DESC, timestamp ASC, "
                                        "userid ASC LIMIT $2");
  connection->prepare("top_level", std::string("SELECT ") + kColumns +
                                       " FROM scores WHERE season = $1 ORDER BY level DESC, timestamp ASC, "
                                       "userid ASC LIMIT $2");
  connection->prepare("score", std::string("SELECT ") + kColumns + " FROM scores WHERE season = $1 AND userid = $2");
  return owner;
}

void PostgresStorage::AddPlayer(const PlayerAccount& player) {
  Lease lease(*this);
  pqxx::work write(*lease);
  write.exec_prepared("add_player", player.userid, player.name, player.tokenHash, player.createdAt);
  write.commit();
}

std::optional<std::string> PostgresStorage::PlayerOfToken(const std::string& tokenHash) {
  Lease lease(*this);
  pqxx::nontransaction read(*lease);
  pqxx::result rows = read.exec_prepared("player_of_token", tokenHash);
  if (rows.empty()) return std::nullopt;
  return rows[0][0].as<std::string>();
}

void PostgresStorage::PutScore(int32_t season, const ScoreRecord& record) {
  Lease lease(*this);
  pqxx::work write(*lease);
  write.exec_prepared("put_score", season, record.userid, record.username, record.trophy, record.level, record.coin,
                      record.timestamp);
  write.commit();
}

bool PostgresStorage::PatchScore(int32_t season, const std::string& userid, const ScoreChange& change) {
  Lease lease(*this);
  pqxx::work write(*lease);
  pqxx::result result = std::visit(
      [&](const auto& value) { return write.exec_prepared(PatchStatement(change.field), season, userid, value); },
      change.value);
  write.commit();
  return result.affected_rows() > 0;
}

std::vector<ScoreRecord> PostgresStorage::Top(int32_t season, RankBy by, int limit) {
  Lease lease(*this);
  pqxx::nontransaction read(*lease);
  pqxx::result rows = read.exec_prepared(by == RankBy::Trophy ? "top_trophy" : "top_level", season, limit);
  std::vector<ScoreRecord> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(ReadRecord(row));
  return records;
}

std::optional<ScoreRecord> PostgresStorage::Score(int32_t season, const std::string& userid) {
  Lease lease(*this);
  pqxx::nontransaction read(*lease);
  pqxx::result rows = read.exec_prepared("score", season, userid);
  if (rows.empty()) return std::nullopt;
  return ReadRecord(rows[0]);
}

}  // namespace quorvix::server
