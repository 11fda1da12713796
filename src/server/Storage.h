#pragma once
// Where the server keeps players and scores: one interface, two engines (SQLite for one machine,
// PostgreSQL past it). Every method may be called from several threads at once. Failures of the
// engine throw std::runtime_error; the request that met one answers 500.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ScoreRecord.h"

namespace quorvix::server {

struct PlayerAccount {
  std::string userid;
  std::string name;
  std::string tokenHash;  // the token itself is never stored
  int64_t createdAt = 0;  // Unix seconds
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual void AddPlayer(const PlayerAccount& player) = 0;
  virtual std::optional<std::string> PlayerOfToken(const std::string& tokenHash) = 0;
  // Replaces the player's record of the season as a whole.
  virtual void PutScore(int32_t season, const ScoreRecord& record) = 0;
  // False, changing nothing, when the player has no record in the season.
  virtual bool PatchScore(int32_t season, const std::string& userid, const ScoreChange& change) = 0;
  // Best first; of equal values the older record first, then the smaller id.
  virtual std::vector<ScoreRecord> Top(int32_t season, RankBy by, int limit) = 0;
  virtual std::optional<ScoreRecord> Score(int32_t season, const std::string& userid) = 0;

  // "sqlite:PATH" or a "postgresql://" (or "postgres://") address; throws std::invalid_argument for
  // anything else and std::runtime_error when the engine cannot be reached.
  static std::unique_ptr<Storage> Open(const std::string& location);
};

}  // namespace quorvix::server
