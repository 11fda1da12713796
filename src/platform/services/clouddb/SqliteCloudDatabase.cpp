/*
 * Keeps the tree in one SQLite table, a row per value, keyed by the location above the record, the
 * record's name and the child's name. The constructor opens the file, or moves a bad one aside and
 * starts afresh, or falls back to a database in memory. Reads and writes are queued on one worker
 * thread, which runs the SQL and then the callback, so a read queued after a write sees its
 * result. Each write runs in a transaction, and a failed step rolls back the ones before it.
 */
#include "platform/services/clouddb/SqliteCloudDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <map>

#include "platform/log/Log.h"

namespace qv {
namespace {

// A record's values are rows under the path of the location that holds it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cloud_values (location TEXT NOT NULL, record TEXT NOT NULL, child TEXT NOT NULL, "
    "value, PRIMARY KEY (location, record, child)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS cloud_values_by_child ON cloud_values (location, child, value);";
// How long a statement waits for a lock held by another connection before it fails as busy.
constexpr int kBusyTimeoutMilliseconds = 2000;

// sqlite3_close refuses a connection that still has open statements, so each statement is owned
// and finalized when its scope ends, early returns included.
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Null on failure; the reason is then in sqlite3_errmsg(db), to be read before the next call on
// the connection replaces it.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries, such as the result
  // of Join, that are gone by the time the statement is stepped.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Numbers are bound as numbers, not as text, because the ordered read sorts on this column: 10
// ranks above 9, while the text "10" would rank below "9".
void BindValue(sqlite3_stmt* statement, int index, const CloudValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    BindText(statement, index, *text);
  } else if (const auto* small = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int64(statement, index, *small);
  } else if (const auto* large = std::get_if<int64_t>(&value)) {
    sqlite3_bind_int64(statement, index, *large);
  } else {
    sqlite3_bind_double(statement, index, std::get<double>(value));
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return CloudValueText(static_cast<int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return CloudValueText(sqlite3_column_double(statement, column));
    default: {
      // The text is fetched before its length, since fetching may convert the value and change its
      // byte count. A NULL column reads as an empty string.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
    }
  }
}

// Segments are joined with '/', so a segment may not hold one; nor may it be empty.
bool ValidPath(const CloudPath& path) {
  // Were a slash allowed, {"a/b"} and {"a", "b"} would both join to "a/b" and share their rows.
  for (const std::string& segment : path) {
    if (segment.empty() || segment.find('/') != std::string::npos) return false;
  }
  return true;
}

// An empty range gives an empty string, which is the location of records at the top of the tree.
std::string Join(CloudPath::const_iterator begin, CloudPath::const_iterator end) {
  std::string joined;
  for (auto segment = begin; segment != end; ++segment) {
    if (!joined.empty()) joined += '/';
    joined += *segment;
  }
  return joined;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

CloudReadResult Fault(std::string error) {
  CloudReadResult result;
  result.faulted = true;
  result.error = std::move(error);
  return result;
}

}  // namespace

SqliteCloudDatabase::SqliteCloudDatabase(const std::filesystem::path& file) {
  std::string problem;
  if (Open(file, problem)) return;
  const bool onDisk = file != kInMemory;
  // Only an existing file can be moved aside. If there is none, the trouble lies elsewhere, for
  // example in a missing directory, and the in-memory database is next.
  if (onDisk && std::filesystem::exists(file)) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + UtcStamp();
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    log::Warning("Leaderboard database '", file.string(), "' cannot be used (", problem, "); moved aside as '",
                 aside.string(), "'");
    // After a failed rename the bad file is still in place, so opening it again is not tried. A
    // second failed Open replaces the problem text, and the warning below then gives the newer
    // reason.
    if (!error && Open(file, problem)) return;
  }
  log::Warning("Leaderboard database '", file.string(), "' cannot be used (", problem,
               "); the board lasts for this run only");
  // If even this fails, db_ stays null: reads then fault with "no database" and writes return
  // false.
  if (!Open(kInMemory, problem)) log::Error("Leaderboard database: ", problem);
}

SqliteCloudDatabase::~SqliteCloudDatabase() {
  // Queued tasks use db_, so they have to finish before the connection is closed.
  queue_.Drain();
  sqlite3_close(db_);
}

// Drops the current connection first, so it can be called again after a failure. On false, db_ is
// null and problem holds the reason.
bool SqliteCloudDatabase::Open(const std::filesystem::path& file, std::string& problem) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed;
    // the message is therefore copied here, before the close at the end.
    problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
  } else {
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    // SQLite reads the file lazily, so one that is not a database passes the open above and is
    // first noticed by the statements below.
    char* message = nullptr;
    // The log is synced at checkpoints, not at every commit: a crash keeps the file whole, and the
    // season's rivals (49 writes at start-up) go in at once instead of one disk flush each.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &message) ==
            SQLITE_OK &&
        sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) == SQLITE_OK) {
      return true;
    }
    problem = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
  }
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

void SqliteCloudDatabase::SignIn(const std::string& proposedUserId, const std::string&, SignInDone done) {
  // Nothing is looked up, but the answer still goes through the queue, so it comes on the worker
  // thread and in order with the other callbacks.
  queue_.Push([proposedUserId, done = std::move(done)] { done({proposedUserId, {}}); });
}

void SqliteCloudDatabase::Read(const CloudPath& path, const CloudQuery& query, ReadDone done) {
  queue_.Push([this, path, query, done = std::move(done)] { done(ReadNow(path, query)); });
}

void SqliteCloudDatabase::SetValue(const CloudPath& path, const CloudRecord& record, WriteDone done) {
  queue_.Push([this, path, record, done = std::move(done)] { done(WriteNow(path, record, true)); });
}

void SqliteCloudDatabase::UpdateChildren(const CloudPath& path, const CloudRecord& children, WriteDone done) {
  queue_.Push([this, path, children, done = std::move(done)] { done(WriteNow(path, children, false)); });
}

CloudReadResult SqliteCloudDatabase::ReadNow(const CloudPath& path, const CloudQuery& query) {
  if (!db_) return Fault("no database");
  if (!ValidPath(path)) return Fault("invalid path");
  const std::string location = Join(path.begin(), path.end());
  const std::string key = path.empty() ? std::string() : path.back();

  // A path naming a record reads its values.
  if (!path.empty() && query.orderByChild.empty()) {
    Statement values = Prepare(db_, "SELECT child, value FROM cloud_values WHERE location = ?1 AND record = ?2");
    if (!values) return Fault(sqlite3_errmsg(db_));
    // The last segment is the record and the ones before it its location: {"3", "u1"} looks up
    // record "u1" in location "3".
    BindText(values.get(), 1, Join(path.begin(), path.end() - 1));
    BindText(values.get(), 2, key);
    std::vector<DataSnapshot> leaves;
    while (sqlite3_step(values.get()) == SQLITE_ROW) {
      leaves.push_back(DataSnapshot::Leaf(ColumnText(values.get(), 0), ColumnText(values.get(), 1)));
    }
    // No rows does not yet mean nothing is stored: the path may name a location that holds
    // records, which the query below looks for.
    if (!leaves.empty()) {
      CloudReadResult result;
      result.snapshot = DataSnapshot::Inner(key, std::move(leaves));
      return result;
    }
  }

  // Otherwise the records the location holds, all of them or the highest of one child.
  Statement rows = query.orderByChild.empty()
                       ? Prepare(db_, "SELECT record, child, value FROM cloud_values WHERE location = ?1")
                       : Prepare(db_,
                                 "SELECT v.record, v.child, v.value FROM cloud_values v JOIN "
                                 "(SELECT record FROM cloud_values WHERE location = ?1 AND child = ?2 "
                                 "ORDER BY value DESC LIMIT ?3) top ON v.record = top.record WHERE v.location = ?1");
  if (!rows) return Fault(sqlite3_errmsg(db_));
  // The ordered query ranks records by one child in its inner part, then joins back to fetch all
  // values of those chosen. With trophy values 5, 9 and 7 and a limit of 2, the records with 9 and
  // 7 come back whole. It uses ?1 twice, and this one binding fills both.
  BindText(rows.get(), 1, location);
  if (!query.orderByChild.empty()) {
    BindText(rows.get(), 2, query.orderByChild);
    // SQLite takes a negative LIMIT as no limit, which is what zero means in the query.
    sqlite3_bind_int64(rows.get(), 3, query.limitToLast ? static_cast<sqlite3_int64>(query.limitToLast) : -1);
  }
  // Collects the rows of each record, in whatever order they arrive. The map sorts by record name,
  // so the ranking is lost and a caller that needs it must sort again.
  std::map<std::string, std::vector<DataSnapshot>> records;
  int step;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    records[ColumnText(rows.get(), 0)].push_back(
        DataSnapshot::Leaf(ColumnText(rows.get(), 1), ColumnText(rows.get(), 2)));
  }
  // The loop also ends on an error; without this check a partial list would pass for a complete
  // one.
  if (step != SQLITE_DONE) return Fault(sqlite3_errmsg(db_));
  std::vector<DataSnapshot> children;
  children.reserve(records.size());
  for (auto& [name, leaves] : records) children.push_back(DataSnapshot::Inner(name, std::move(leaves)));
  CloudReadResult result;
  // A location without records ends here too, as a snapshot with no children whose Exists() is
  // false.
  result.snapshot = DataSnapshot::Inner(key, std::move(children));
  return result;
}

// With replace, the record ends up with just the given children; without it, the others stay.
// Writing {coin: 5} over {coin: 1, trophy: 8} leaves only coin in the first case and keeps trophy
// 8 in the second.
bool SqliteCloudDatabase::WriteNow(const CloudPath& path, const CloudRecord& children, bool replace) {
  if (!db_ || path.empty() || !ValidPath(path)) {
    log::Warning("Leaderboard database: a write to an invalid location was refused");
    return false;
  }
  const std::string location = Join(path.begin(), path.end() - 1);
  const std::string& record = path.back();
  // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here
  // and not halfway through the changes.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && replace) {
    Statement clear = Prepare(db_, "DELETE FROM cloud_values WHERE location = ?1 AND record = ?2");
    ok = clear != nullptr;
    if (ok) {
      BindText(clear.get(), 1, location);
      BindText(clear.get(), 2, record);
      // Deleting no rows also ends in SQLITE_DONE, so setting a record that does not exist yet is
      // no failure.
      ok = sqlite3_step(clear.get()) == SQLITE_DONE;
    }
  }
  Statement put = ok ? Prepare(db_, "INSERT OR REPLACE INTO cloud_values (location, record, child, value) "
                                    "VALUES (?1, ?2, ?3, ?4)")
                     : nullptr;
  ok = ok && put != nullptr;
  for (const auto& [child, value] : children) {
    if (!ok) break;
    // A statement that has been stepped must be reset before it takes new bindings; on the first
    // pass this does nothing.
    sqlite3_reset(put.get());
    BindText(put.get(), 1, location);
    BindText(put.get(), 2, record);
    BindText(put.get(), 3, child);
    BindValue(put.get(), 4, value);
    ok = sqlite3_step(put.get()) == SQLITE_DONE;
  }
  if (!ok) {
    // The message is read before ROLLBACK, which would replace it. If BEGIN itself failed there is
    // nothing to roll back, and the error from that is ignored.
    log::Warning("Leaderboard database: a write failed: ", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace qv
