/*
 * Keeps players and scores in SQLite through one shared connection. The constructor opens the
 * file, sets its modes and creates missing tables, so the other methods can count on the schema.
 * Each of them takes the mutex, prepares its statement, binds the values, steps it and lets the
 * Statement wrapper finalize it. Errors that reach Fail become exceptions carrying SQLite's own
 * message.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace quorvix::server {
namespace {

// Runs at every open, so each statement must do nothing when its table or index exists. The
// indexes start with the season and follow the sort order of the top lists. The unique token_hash
// lets a token lead to one player at most.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (userid TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores (season INTEGER NOT NULL, userid TEXT NOT NULL, username TEXT NOT NULL,
  trophy INTEGER NOT NULL, level REAL NOT NULL, coin INTEGER NOT NULL, timestamp INTEGER NOT NULL,
  PRIMARY KEY (season, userid));
CREATE INDEX IF NOT EXISTS scores_by_trophy ON scores (season, trophy DESC, timestamp ASC);
CREATE INDEX IF NOT EXISTS scores_by_level ON scores (season, level DESC, timestamp ASC);
)";

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT has SQLite copy the text, so the string need not outlive the call.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // A NULL column gives a null pointer, read as an empty string. The byte count is asked for after
  // the text, since fetching the text may convert the value and change its size.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Columns are read by position, so every SELECT that feeds this must list them in the same order.
ScoreRecord ReadRecord(sqlite3_stmt* statement) {
  ScoreRecord record;
  record.userid = ColumnText(statement, 0);
  record.username = ColumnText(statement, 1);
  record.trophy = sqlite3_column_int(statement, 2);
  record.level = sqlite3_column_double(statement, 3);
  record.coin = sqlite3_column_int(statement, 4);
  record.timestamp = sqlite3_column_int64(statement, 5);
  return record;
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  // NOMUTEX turns off SQLite's own lock on the connection, which makes mutex_ the one thing that
  // keeps threads apart.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message and must be closed; the text
    // is copied first because closing frees it.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the SQLite database '" + path + "': " + message);
  }
  // When another connection holds the file's lock, a call retries for up to 5000 milliseconds
  // before it fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  char* error = nullptr;
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &error) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    // The destructor does not run when a constructor throws, so the handle has to be closed here.
    sqlite3_close(db_);
    throw std::runtime_error("cannot use the SQLite database '" + path + "': " + message);
  }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

// The message belongs to the latest call on the connection, so this must run under the lock and
// before any other SQLite call.
void SqliteStorage::Fail(const char* what) {
  throw std::runtime_error(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_));
}

// The caller owns the result and wraps it in a Statement at once. A failed prepare leaves the
// pointer null, so throwing leaks nothing.
sqlite3_stmt* SqliteStorage::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail("prepare");
  return statement;
}

void SqliteStorage::AddPlayer(const PlayerAccount& player) {
  std::lock_guard lock(mutex_);
  // Declared after the lock, so it is finalized before the mutex is released, also when Fail
  // throws.
  Statement insert(Prepare("INSERT INTO players (userid, name, token_hash, created_at) VALUES (?1, ?2, ?3, ?4)"));
  BindText(insert.get(), 1, player.userid);
  BindText(insert.get(), 2, player.name);
  BindText(insert.get(), 3, player.tokenHash);
  sqlite3_bind_int64(insert.get(), 4, player.createdAt);
  // A userid or token hash that already exists breaks a constraint, so the insert throws and the
  // first player stays as it was.
  if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail("insert player");
}

std::optional<std::string> SqliteStorage::PlayerOfToken(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement select(Prepare("SELECT userid FROM players WHERE token_hash = ?1"));
  BindText(select.get(), 1, tokenHash);
  if (sqlite3_step(select.get()) == SQLITE_ROW) return ColumnText(select.get(), 0);
  return std::nullopt;
}

// A second write for the same season and userid replaces the other columns of the row instead of
// failing on the primary key.
void SqliteStorage::PutScore(int32_t season, const ScoreRecord& record) {
  std::lock_guard lock(mutex_);
  Statement upsert(Prepare(
      "INSERT INTO scores (season, userid, username, trophy, level, coin, timestamp) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
      "ON CONFLICT (season, userid) DO UPDATE SET username = excluded.username, trophy = excluded.trophy, "
      "level = excluded.level, coin = excluded.coin, timestamp = excluded.timestamp"));
  sqlite3_bind_int(upsert.get(), 1, season);
  BindText(upsert.get(), 2, record.userid);
  BindText(upsert.get(), 3, record.username);
  sqlite3_bind_int(upsert.get(), 4, record.trophy);
  sqlite3_bind_double(upsert.get(), 5, record.level);
  sqlite3_bind_int(upsert.get(), 6, record.coin);
  sqlite3_bind_int64(upsert.get(), 7, record.timestamp);
  if (sqlite3_step(upsert.get()) != SQLITE_DONE) Fail("write score");
}

bool SqliteStorage::PatchScore(int32_t season, const std::string& userid, const ScoreChange& change) {
  // Indexed by ScoreChange::Field, so the order must match that enum. A column name cannot be a
  // bound parameter, hence one statement per field.
  static constexpr const char* kUpdates[] = {
      "UPDATE scores SET username = ?3 WHERE season = ?1 AND userid = ?2",
      "UPDATE scores SET trophy = ?3 WHERE season = ?1 AND userid = ?2",
      "UPDATE scores SET level = ?3 WHERE season = ?1 AND userid = ?2",
      "UPDATE scores SET coin = ?3 WHERE season = ?1 AND userid = ?2",
  };
  std::lock_guard lock(mutex_);
  Statement update(Prepare(kUpdates[static_cast<int>(change.field)]));
  sqlite3_bind_int(update.get(), 1, season);
  BindText(update.get(), 2, userid);
  if (const auto* text = std::get_if<std::string>(&change.value)) {
    BindText(update.get(), 3, *text);
  } else if (const auto* number = std::get_if<int32_t>(&change.value)) {
    sqlite3_bind_int(update.get(), 3, *number);
  } else {
    sqlite3_bind_double(update.get(), 3, std::get<double>(change.value));
  }
  if (sqlite3_step(update.get()) != SQLITE_DONE) Fail("patch score");
  // SQLite counts the rows matched, so writing the value already there still gives true; false
  // means the player has no row in that season.
  return sqlite3_changes(db_) > 0;
}

// Equal ranks go to the earlier timestamp, then to the lower userid, which gives a fixed order: of
// two players with 50 trophies, the one stamped 100 comes before the one stamped 200.
std::vector<ScoreRecord> SqliteStorage::Top(int32_t season, RankBy by, int limit) {
  std::lock_guard lock(mutex_);
  Statement select(Prepare(
      by == RankBy::Trophy
          ? "SELECT userid, username, trophy, level, coin, timestamp FROM scores WHERE season = ?1 "
            "ORDER BY trophy DESC, timestamp ASC, userid ASC LIMIT ?2"
          : "SELECT userid, username, trophy, level, coin, timestamp FROM scores WHERE season = ?1 "
            "ORDER BY level DESC, timestamp ASC, userid ASC LIMIT ?2"));
  sqlite3_bind_int(select.get(), 1, season);
  sqlite3_bind_int(select.get(), 2, limit);
  std::vector<ScoreRecord> records;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) records.push_back(ReadRecord(select.get()));
  // The loop ends on anything but a row, so this tells a finished list from one cut short by an
  // error.
  if (step != SQLITE_DONE) Fail("read top list");
  return records;
}

std::optional<ScoreRecord> SqliteStorage::Score(int32_t season, const std::string& userid) {
  std::lock_guard lock(mutex_);
  Statement select(Prepare(
      "SELECT userid, username, trophy, level, coin, timestamp FROM scores WHERE season = ?1 AND userid = ?2"));
  sqlite3_bind_int(select.get(), 1, season);
  BindText(select.get(), 2, userid);
  if (sqlite3_step(select.get()) == SQLITE_ROW) return ReadRecord(select.get());
  return std::nullopt;
}

}  // namespace quorvix::server
