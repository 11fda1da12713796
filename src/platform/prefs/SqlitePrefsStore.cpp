/*
 * Keeps preferences in one SQLite table, reached through a connection with prepared statements. A
 * write goes straight to the file; if another process holds the file, the change joins a queue in
 * memory, which each later write and the destructor try to flush in one transaction. Reads ask the
 * queue first and the table second, so callers see their own writes in either state. A damaged
 * file is moved aside and a new one started. If no file can be used, or a write fails for a reason
 * other than a held file, keepsValues turns false and changes stay in the queue until the store is
 * destroyed.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/log/Log.h"

namespace qv {
namespace {

// A value read as another kind than it was written gives the caller's default, with a warning.
enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

// Every type other than int32_t and float counts as String, so T must be one of the variant's
// three alternatives.
template <typename T>
constexpr StoredKind KindOf() {
  if constexpr (std::is_same_v<T, int32_t>) return StoredKind::Int;
  if constexpr (std::is_same_v<T, float>) return StoredKind::Float;
  return StoredKind::String;
}

// Takes a plain int because the number comes from the file and may lie outside StoredKind.
const char* KindName(int kind) {
  switch (kind) {
    case static_cast<int>(StoredKind::Int): return "an integer";
    case static_cast<int>(StoredKind::Float): return "a number";
    case static_cast<int>(StoredKind::String): return "text";
    default: return "an unknown kind";
  }
}

// The value column has no declared type, so SQLite stores what is bound without converting it: a
// float 2.0 stays a real and does not become an integer. The kind column records which getter may
// read the row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// A file another process holds is waited for this long once; after that writes queue up instead
// of stalling frames, and are written in one go when the file is free (at the latest on closing,
// which waits longer).
constexpr int kFirstWaitMilliseconds = 250;
constexpr int kClosingWaitMilliseconds = 2000;
// SQLite's own name for a database that lives in memory and vanishes when its connection closes.
constexpr const char* kInMemory = ":memory:";

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Leaves a cached statement ready for its next use, whichever way the caller returns.
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    // Both calls are needed: a stepped SELECT can hold its read lock until it is reset, and a
    // reset alone keeps the bound key and value.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsHeld(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// True for codes that blame the file's content, which lets the constructor set the file aside;
// other errors leave it where it is.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The key is parameter 1 in each statement that takes one. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the string need not outlive the call.
void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stamp takes 8 + 1 + 6 = 15 characters and a terminator, well within the buffer.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

std::filesystem::path Sibling(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path sibling = file;
  // Appends to the file name itself, where /= would add a path component: "a" with "-wal" gives
  // "a-wal".
  sibling += suffix;
  return sibling;
}

// The file and its write-ahead log go aside together: a stale log left beside a new file would be
// replayed into it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& problem) {
  const std::string stem = std::string(".damaged-") + UtcStamp();
  std::filesystem::path target = Sibling(file, stem);
  // Two files set aside within the same second would share a stamp, so a counter is added until
  // the name is free: first "-1", then "-2".
  for (int copy = 1; std::filesystem::exists(target); ++copy) target = Sibling(file, stem + "-" + std::to_string(copy));
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  // The companions take the target's new name plus their own suffix, because SQLite finds a log by
  // the name of its database.
  for (const char* companion : {"-wal", "-journal"}) {
    if (std::filesystem::exists(Sibling(file, companion))) {
      std::filesystem::rename(Sibling(file, companion), Sibling(target, companion), error);
    }
  }
  // The shared-memory file is only an index of the write-ahead log, which SQLite rebuilds, so it
  // is dropped and not moved.
  std::filesystem::remove(Sibling(file, "-shm"), error);
  return target;
}

}  // namespace

// One write, applied directly or waiting in the queue. Delete uses only the key and DeleteAll not
// even that. For Set, kind must match the alternative held in value: Apply stores kind as given
// but chooses the binding by the alternative.
struct SqlitePrefsStore::Change {
  enum class Action { Set, Delete, DeleteAll };
  Action action;
  std::string key;
  StoredKind kind = StoredKind::Int;
  std::variant<int32_t, float, std::string> value;
};

// One open database with its prepared statements. Open is the way to get one, and it hands out
// only connections whose preparation succeeded, so the other methods use the statements without
// checking them.
class SqlitePrefsStore::Connection {
 public:
  // Damaged lets the constructor move the file aside and try again; Failed leaves the file
  // untouched and leads to the in-memory database.
  enum class Outcome { Ready, Damaged, Failed };

  static Outcome Open(const std::string& path, std::unique_ptr<Connection>& opened, std::string& problem) {
    std::unique_ptr<Connection> connection(new Connection(path));
    const Outcome outcome = connection->Prepare(problem);
    // Otherwise opened is left as it was and the half-prepared connection closes on return, so the
    // file is no longer open here when it is moved aside.
    if (outcome == Outcome::Ready) opened = std::move(connection);
    return outcome;
  }

  // sqlite3_close refuses to close while statements are unfinalized, and members are destroyed
  // only after this body has run, so the statements are released by hand first.
  ~Connection() {
    select.reset();
    upsert.reset();
    remove.reset();
    removeAll.reset();
    selectAll.reset();
    sqlite3_close(database);
  }

  // Calls read only for a row of the wanted kind. An absent key, another kind or an error leaves
  // the caller's value alone, which is how defaults survive. The row is valid only inside read,
  // since the statement is reset on return.
  template <typename Read>
  void Find(const std::string& key, StoredKind kind, Read read) {
    StatementReset reset{select.get()};
    BindKey(select.get(), key);
    const int code = sqlite3_step(select.get());
    if (code == SQLITE_ROW) {
      const int stored = sqlite3_column_int(select.get(), 0);
      if (stored == static_cast<int>(kind)) {
        read(select.get());
      } else {
        log::Warning("Preferences: \"", key, "\" holds ", KindName(stored), ", read as ",
                     KindName(static_cast<int>(kind)), "; the default is used");
      }
    } else if (code != SQLITE_DONE) {
      log::Error("Cannot read preference \"", key, "\" from ", path, ": ", sqlite3_errmsg(database));
    }
  }

  PrefsEntries All() {
    PrefsEntries entries;
    StatementReset reset{selectAll.get()};
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll.get(), 0));
      // A key that cannot be fetched as text is skipped, as a std::string cannot be built from a
      // null pointer.
      if (key == nullptr) continue;
      switch (sqlite3_column_int(selectAll.get(), 1)) {
        case static_cast<int>(StoredKind::Int): entries[key] = sqlite3_column_int(selectAll.get(), 2); break;
        case static_cast<int>(StoredKind::Float):
          entries[key] = static_cast<float>(sqlite3_column_double(selectAll.get(), 2));
          break;
        case static_cast<int>(StoredKind::String): {
          // The text is fetched before its byte count, the order SQLite asks for. Using the count
          // keeps zero bytes inside the string.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll.get(), 2));
          entries[key] = std::string(text != nullptr ? text : "",
                                     static_cast<size_t>(sqlite3_column_bytes(selectAll.get(), 2)));
          break;
        }
        default: break;  // a kind no read accepts
      }
    }
    // The loop also ends on an error; the entries read up to then are still returned.
    if (code != SQLITE_DONE) log::Error("Cannot list the preferences in ", path, ": ", sqlite3_errmsg(database));
    return entries;
  }

  // A row of any kind counts, even one that a given getter would refuse. A failed read is logged
  // and answers false.
  bool Contains(const std::string& key) {
    StatementReset reset{select.get()};
    BindKey(select.get(), key);
    return Run(select.get(), "read", key) == SQLITE_ROW;
  }

  // One change; the SQLite result code, SQLITE_DONE when it is in the file. Failures are the
  // caller's to report.
  int Apply(const Change& change) {
    sqlite3_stmt* statement = change.action == Change::Action::Set      ? upsert.get()
                              : change.action == Change::Action::Delete ? remove.get()
                                                                        : removeAll.get();
    StatementReset reset{statement};
    // The statement that clears the table has no parameters to bind.
    if (change.action != Change::Action::DeleteAll) BindKey(statement, change.key);
    if (change.action == Change::Action::Set) {
      sqlite3_bind_int(statement, 2, static_cast<int>(change.kind));
      if (const auto* integer = std::get_if<int32_t>(&change.value)) {
        sqlite3_bind_int(statement, 3, *integer);
      } else if (const auto* number = std::get_if<float>(&change.value)) {
        // Every float fits a double exactly, so narrowing it again on reading gives the same
        // number.
        sqlite3_bind_double(statement, 3, static_cast<double>(*number));
      } else {
        const std::string& text = std::get<std::string>(change.value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    return sqlite3_step(statement);
  }

  // Every change in one transaction, or none of them.
  int ApplyAll(const std::vector<Change>& changes) {
    // IMMEDIATE takes the write lock at the start, so a held file is noticed here and not halfway
    // through the changes.
    int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    for (const Change& change : changes) {
      code = Apply(change);
      if (code != SQLITE_DONE) {
        // Undoes the changes already applied, so the caller can keep its whole queue and retry it
        // later.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
      }
    }
    code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would then fail.
    if (code != SQLITE_OK) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    // Success is reported as SQLITE_DONE, the same code Apply gives, so callers test both alike.
    return code == SQLITE_OK ? SQLITE_DONE : code;
  }

  // Replaces the earlier wait; 0 makes a held file fail at once.
  void WaitWhenHeld(int milliseconds) { sqlite3_busy_timeout(database, milliseconds); }
  std::string LastError() const { return sqlite3_errmsg(database); }

 private:
  explicit Connection(std::string path) : path(std::move(path)) {}

  // The order matters: open, refuse a read-only file, set the wait, check integrity, and only then
  // write the schema, prepare the statements that need its table, and set the journal mode.
  Outcome Prepare(std::string& problem) {
    int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      // Uses the text for the code alone, because a failed open may leave no handle to ask for a
      // message.
      problem = sqlite3_errstr(code);
      // An existing file that cannot even be opened is as good as damaged.
      const bool exists = path != kInMemory && std::filesystem::exists(path);
      return code == SQLITE_CANTOPEN && exists ? Outcome::Damaged : Outcome::Failed;
    }
    // SQLite may open a write-protected file for reading only and still report success, so this
    // has to be asked separately.
    if (sqlite3_db_readonly(database, "main") == 1) {
      problem = "the file is read-only";
      return Outcome::Failed;
    }
    // Set before the check, so that a file held briefly at startup is waited for.
    sqlite3_busy_timeout(database, kFirstWaitMilliseconds);
    // Everything is checked before anything is written, so a file set aside is exactly as it was found.
    if (const Outcome checked = Check(problem); checked != Outcome::Ready) return checked;
    code = sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, problem);
    const std::pair<Statement*, const char*> statements[] = {
        {&select, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&upsert, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&selectAll, "SELECT key, kind, value FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
      sqlite3_stmt* prepared = nullptr;
      code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
      // Ownership passes to the member before the code is looked at, so the early returns below
      // leak nothing.
      statement->reset(prepared);
      // Our statements are sound, so a plain error means a prefs table that is not ours.
      if (code == SQLITE_ERROR) {
        problem = sqlite3_errmsg(database);
        return Outcome::Damaged;
      }
      if (code != SQLITE_OK) return Fail(code, problem);
    }
    // Write-ahead log with normal syncing: every commit is in the log before Set returns, which a killed
    // process cannot lose; only a power cut may drop the last commits, never the file's consistency.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
      code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
      if (code != SQLITE_OK) return Fail(code, problem);
    }
    return Outcome::Ready;
  }

  // quick_check answers with a single row "ok", or with rows describing problems, of which the
  // first is reported. A file that is no database at all fails earlier, in prepare or step, and
  // Fail sorts that out.
  Outcome Check(std::string& problem) {
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &prepared, nullptr);
    const Statement check(prepared);
    if (code != SQLITE_OK) return Fail(code, problem);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(code, problem);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return Outcome::Ready;
    problem = std::string("integrity check failed: ") + (verdict != nullptr ? verdict : "no answer");
    return Outcome::Damaged;
  }

  // A busy or locked file comes out as Failed, not Damaged, so it is not moved away from the
  // process that holds it.
  Outcome Fail(int code, std::string& problem) const {
    problem = sqlite3_errmsg(database);
    return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
  }

  int Run(sqlite3_stmt* statement, const char* action, const std::string& key) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
      log::Error("Cannot ", action, " preference \"", key, "\" in ", path, ": ", sqlite3_errmsg(database));
    }
    return code;
  }

  std::string path;
  sqlite3* database = nullptr;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement selectAll;
};

SqlitePrefsStore::SqlitePrefsStore(const DataDirectory& directory) {
  std::filesystem::path file;
  std::string problem;
  Connection::Outcome outcome = Connection::Outcome::Failed;
  // If the directory cannot supply the file, outcome keeps its initial Failed and the path is put
  // together only for the messages.
  try {
    file = directory.File(kFileName);
    outcome = Connection::Open(file.string(), connection, problem);
  } catch (const std::runtime_error& error) {
    file = directory.Root() / kFileName;
    problem = error.what();
  }
  if (outcome == Connection::Outcome::Damaged) {
    // Copied because MoveAside overwrites problem when it fails, and the messages need both
    // reasons.
    const std::string damage = problem;
    if (std::optional<std::filesystem::path> aside = MoveAside(file, problem)) {
      log::Warning("Preference file ", file.string(), " is damaged (", damage, "); moved it to ", aside->string(),
                   " and starting with empty preferences");
      // The old file is gone from this path, so this creates a new one. There is one retry; if it
      // fails too, the in-memory database below takes over.
      outcome = Connection::Open(file.string(), connection, problem);
    } else {
      problem = damage + "; it could not be moved aside: " + problem;
    }
  }
  if (outcome != Connection::Outcome::Ready) {
    log::Error("Cannot use preference file ", file.string(), " (", problem,
               "); preferences will last for this run only");
    // With keepsValues false, Write never sends changes to this database: they stay in the queue,
    // and the empty table just lets reads fall through to their defaults.
    Connection::Open(kInMemory, connection, problem);
    keepsValues = false;
  }
  path = file.string();
}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (pending.empty() || !keepsValues) return;
  // Refused had set the wait to 0 when it first found the file held; on closing, a longer pause is
  // worth it to save the queue.
  connection->WaitWhenHeld(kClosingWaitMilliseconds);
  Flush();
  if (!pending.empty()) {
    log::Error("Preference file ", path, " is still held by another process; ", pending.size(),
               " queued changes are lost");
  }
}

// Searches from the newest change back, and a DeleteAll matches every key because it settles the
// fate of all of them. Null means the file decides. The pointer is good only until the queue
// changes.
const SqlitePrefsStore::Change* SqlitePrefsStore::Queued(const std::string& key) const {
  for (auto change = pending.rbegin(); change != pending.rend(); ++change) {
    if (change->action == Change::Action::DeleteAll || change->key == key) return &*change;
  }
  return nullptr;
}

// An empty result means nothing is queued and the file must be asked. A queued deletion gives the
// default instead, so that the old row still in the file is not read.
template <typename T>
std::optional<T> SqlitePrefsStore::QueuedValue(const std::string& key, const T& defaultValue) const {
  const Change* change = Queued(key);
  if (change == nullptr) return std::nullopt;
  if (change->action != Change::Action::Set) return defaultValue;
  if (const T* value = std::get_if<T>(&change->value)) return *value;
  log::Warning("Preferences: \"", key, "\" holds ", KindName(static_cast<int>(change->kind)), ", read as ",
               KindName(static_cast<int>(KindOf<T>())), "; the default is used");
  return defaultValue;
}

void SqlitePrefsStore::Write(Change change) {
  // Direct writing is allowed only with an empty queue, to keep the order: with a=1 queued,
  // writing a=2 straight to the file would let a later flush bring back 1.
  if (pending.empty() && keepsValues) {
    const int code = connection->Apply(change);
    if (code == SQLITE_DONE) return;
    Refused(code);
  }
  // A newer change of the key replaces the queued one; a clearing ends every earlier change.
  if (change.action == Change::Action::DeleteAll) {
    pending.clear();
  } else {
    // A queued DeleteAll stays, as it must still run before this change: [DeleteAll, a=1] followed
    // by a=2 becomes [DeleteAll, a=2]. The queue therefore holds at most one change per key, plus
    // one DeleteAll at its front.
    std::erase_if(pending, [&](const Change& queued) {
      return queued.action != Change::Action::DeleteAll && queued.key == change.key;
    });
  }
  pending.push_back(std::move(change));
  // Right after a first refusal this tries once more, but with the wait now at 0 it does not
  // stall.
  Flush();
}

void SqlitePrefsStore::Flush() {
  if (pending.empty() || !keepsValues) return;
  const int code = connection->ApplyAll(pending);
  // On failure the queue is left whole for the next write or the destructor; ApplyAll has rolled
  // back, so nothing is applied in part.
  if (code != SQLITE_DONE) {
    Refused(code);
    return;
  }
  log::Info("Preference file ", path, " is free again; ", pending.size(), " queued changes written");
  pending.clear();
}

// Sorts a failed write: a held file is temporary and the queue goes on being retried, any other
// error ends writing to the file for this run.
void SqlitePrefsStore::Refused(int code) {
  if (IsHeld(code)) {
    // The flag stays set after a successful flush, so the warning and the longer first wait come
    // once per store.
    if (!held) {
      log::Warning("Preference file ", path, " is held by another process; changes wait in a queue until it is free");
      held = true;
      connection->WaitWhenHeld(0);
    }
    return;
  }
  log::Error("Cannot write preference file ", path, " (", connection->LastError(),
             "); changes are kept for this run only");
  // From here on Write only queues and Flush returns at once, while reads still find the queued
  // values.
  keepsValues = false;
}

int32_t SqlitePrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  if (std::optional<int32_t> queued = QueuedValue(key, defaultValue)) return *queued;
  int32_t value = defaultValue;
  connection->Find(key, StoredKind::Int, [&](sqlite3_stmt* row) {
    // A row marked as an integer but holding something else leaves the default in place.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
    // Another writer (or an edit) may have stored more than 32 bits; cutting the high bits would
    // turn 9,000,000,000 into 410,065,408, so the value is held at the nearest end instead.
    const int64_t stored = sqlite3_column_int64(row, 1);
    value = static_cast<int32_t>(std::clamp<int64_t>(stored, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    if (value != stored) log::Warning("Preferences: \"", key, "\" holds ", stored, ", beyond 32 bits; read as ", value);
  });
  return value;
}

float SqlitePrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  if (std::optional<float> queued = QueuedValue(key, defaultValue)) return *queued;
  float value = defaultValue;
  connection->Find(key, StoredKind::Float, [&](sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_FLOAT: {
        // Infinities are kept; a finite double beyond a float's range is held at its end.
        const double stored = sqlite3_column_double(row, 1);
        const double largest = std::numeric_limits<float>::max();
        const bool beyond = std::isfinite(stored) && std::abs(stored) > largest;
        value = static_cast<float>(beyond ? std::clamp(stored, -largest, largest) : stored);
        if (beyond) log::Warning("Preferences: \"", key, "\" holds ", stored, ", beyond a float");
        break;
      }
      // SQLite keeps a NaN as NULL.
      case SQLITE_NULL: value = std::numeric_limits<float>::quiet_NaN(); break;
      // An integer, text or blob in a row marked as a number leaves the default.
      default: break;
    }
  });
  return value;
}

std::string SqlitePrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  if (std::optional<std::string> queued = QueuedValue(key, defaultValue)) return *queued;
  std::string value = defaultValue;
  connection->Find(key, StoredKind::String, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    // Copies the bytes while the row is still current, since SQLite's pointer does not survive the
    // reset. The explicit length keeps embedded zero bytes.
    value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
  });
  return value;
}

void SqlitePrefsStore::SetInt(const std::string& key, int32_t value) {
  Write({Change::Action::Set, key, StoredKind::Int, value});
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
  Write({Change::Action::Set, key, StoredKind::Float, value});
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
  Write({Change::Action::Set, key, StoredKind::String, value});
}

bool SqlitePrefsStore::HasKey(const std::string& key) const {
  // The newest queued change decides: a queued deletion answers false even while the row is still
  // in the file.
  if (const Change* change = Queued(key)) return change->action == Change::Action::Set;
  return connection->Contains(key);
}

// The kind and the 0 only fill the struct; a deletion ignores them.
void SqlitePrefsStore::DeleteKey(const std::string& key) { Write({Change::Action::Delete, key, StoredKind::Int, 0}); }

void SqlitePrefsStore::DeleteAll() { Write({Change::Action::DeleteAll, {}, StoredKind::Int, 0}); }

// Replays the queue, oldest change first, over the rows of the table, so the result includes
// writes that have not reached the file. Neither the table nor the queue is changed.
PrefsEntries SqlitePrefsStore::Entries() const {
  PrefsEntries entries = connection->All();
  for (const Change& change : pending) {
    switch (change.action) {
      case Change::Action::Set: entries[change.key] = change.value; break;
      case Change::Action::Delete: entries.erase(change.key); break;
      case Change::Action::DeleteAll: entries.clear(); break;
    }
  }
  return entries;
}

}  // namespace qv
