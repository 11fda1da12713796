/*
 * Checks what the SQLite store adds to the shared contract: values outlive the store and even a
 * killed process, and a store that cannot use its file still works. The tests prepare prefs.db
 * from outside, by raw bytes, a second SQLite connection or a child process, then open a store on
 * it and look at the values, the files set aside and the captured log. Stores are closed by scope
 * or as temporaries, since many checks depend on a file being closed before it is damaged or
 * reopened. Three outcomes are kept apart: damage moves the file aside with a warning, a held file
 * queues writes, and an unusable place keeps values in memory with an error.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <limits>
#include <functional>
#include <iterator>

#include "platform/services/device/LogCapture.h"
#include "platform/services/device/ScratchDirectory.h"

namespace qv {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary, so the bytes are flushed and the file closed when the statement
  // ends, before a store opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void OverwriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff offset) {
  // Opening for both reading and writing keeps the existing contents; an output-only stream would
  // truncate them. The file must therefore exist already, and bytes outside the overwritten range
  // stay as they were.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out << bytes;
}

std::filesystem::path Sibling(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path sibling = file;
  // += appends to the name itself, giving prefs.db-wal, where / would add a path component below
  // prefs.db.
  sibling += suffix;
  return sibling;
}

// Writes one value in a child process that is then killed: no destructor runs and no checkpoint is
// made, so the write is only where a committed transaction must be.
bool DiesWithOneWrite(const DataDirectory& directory, const std::string& key, int32_t value) {
  // Callers hold no open store at this point: an SQLite connection must not be carried across a
  // fork.
  const pid_t child = fork();
  if (child == 0) {
    auto* store = new SqlitePrefsStore(directory);
    store->SetInt(key, value);
    // SIGKILL cannot be caught, so nothing after the write runs in the child, and the store is
    // deliberately never deleted.
    raise(SIGKILL);
  }
  int status = 0;
  // child > 0 is tested first because a failed fork gives -1, which waitpid would take to mean any
  // child. The result is true only if the kill itself ended the child, so a crash or an early exit
  // fails the caller's assertion.
  return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  // Matches by prefix, so a write-ahead log that was set aside is counted as well as the database.
  // The order is whatever the directory iterator gives.
  std::vector<std::filesystem::path> DamagedFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
      if (entry.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(entry.path());
    }
    return found;
  }

  // scratch stays first: the two members below are initialized from its path.
  ScratchDirectory scratch;
  DataDirectory directory{scratch.Path()};
  std::filesystem::path file = scratch.Path() / SqlitePrefsStore::kFileName;
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveClosingAndReopening) {
  {
    SqlitePrefsStore store(directory);
    store.SetInt("TOTAL_COIN", 150);
    store.SetFloat("VOLUME", 0.25f);
    store.SetString("PlayerSaveData", R"({"Level":3})");
    store.SetInt("GONE", 1);
    store.DeleteKey("GONE");
  }
  SqlitePrefsStore reopened(directory);

  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 150);
  EXPECT_EQ(reopened.GetFloat("VOLUME"), 0.25f);
  EXPECT_EQ(reopened.GetString("PlayerSaveData"), R"({"Level":3})");
  EXPECT_FALSE(reopened.HasKey("GONE"));
  // Reading the float as text gives the default, which shows that the kind was written to the file
  // along with the value.
  EXPECT_EQ(reopened.GetString("VOLUME", "kind is kept"), "kind is kept");
}

TEST_F(SqlitePrefsStoreTest, DeleteAllSurvivesReopening) {
  {
    SqlitePrefsStore store(directory);
    store.SetInt("A", 1);
    store.DeleteAll();
  }
  EXPECT_FALSE(SqlitePrefsStore(directory).HasKey("A"));
}

TEST_F(SqlitePrefsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  ASSERT_TRUE(DiesWithOneWrite(directory, "TOTAL_COIN", 99));
  EXPECT_EQ(SqlitePrefsStore(directory).GetInt("TOTAL_COIN"), 99);
}

TEST_F(SqlitePrefsStoreTest, AnEmptyFileIsANewStoreNotDamage) {
  // SQLite takes a file of zero length for a new, empty database, so neither a set-aside copy nor
  // a warning is due.
  WriteBytes(file, "");
  LogCapture log;

  SqlitePrefsStore store(directory);
  store.SetInt("A", 1);

  EXPECT_EQ(store.GetInt("A"), 1);
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_TRUE(log.At(LogLevel::Warning).empty());
}

// One way to spoil prefs.db. inflict receives the path in an empty directory and must leave a
// closed file there, as its bytes are read straight afterwards.
struct Damage {
  const char* description;
  std::function<void(const std::filesystem::path&)> inflict;
};

// The temporary store closes at the end of the statement. Closing the last connection moves the
// write-ahead log into the main file, so bytes overwritten afterwards hit the stored data itself.
void WriteStoreWithOneValue(const DataDirectory& directory) { SqlitePrefsStore(directory).SetInt("OLD", 1); }

TEST_F(SqlitePrefsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
  const Damage damages[] = {
      {"not a database", [](const std::filesystem::path& f) { WriteBytes(f, "player=ana\ncoins=150\n"); }},
      {"random header",
       [&](const std::filesystem::path& f) {
         WriteStoreWithOneValue(directory);
         // An SQLite database starts with a 100-byte header, which this replaces completely.
         OverwriteBytes(f, std::string(100, '\x5a'), 0);
       }},
      {"corrupt table page",
       [&](const std::filesystem::path& f) {
         WriteStoreWithOneValue(directory);
         // With SQLite's default pages of 4096 bytes this replaces the second page and leaves the
         // header intact, so the file still looks like a database until that page is read.
         OverwriteBytes(f, std::string(4096, '\xff'), 4096);
       }},
      {"a prefs table that is not ours",
       [](const std::filesystem::path& f) {
         // The result is a sound database whose prefs table has the columns name and data instead
         // of key and value, so only a look at the table's shape can reject it.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.description);
    // Every round starts from an empty directory; otherwise the copies set aside in earlier rounds
    // would spoil the count of one below.
    std::filesystem::remove_all(scratch.Path());
    std::filesystem::create_directories(scratch.Path());
    damage.inflict(file);
    const std::string damagedBytes = ReadBytes(file);
    LogCapture log;

    {
      SqlitePrefsStore store(directory);
      EXPECT_FALSE(store.HasKey("OLD"));
      store.SetInt("NEW", 2);
    }

    const std::vector<std::filesystem::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing pages of binary data.
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file is kept as it was";
    const std::vector<LogCapture::Line> warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The trailing space matters: the set-aside name begins with the original path followed by
    // ".damaged-", so the bare path would be found even if the message named only the copy.
    EXPECT_THAT(warnings[0].text, HasSubstr(file.string() + " "));
    EXPECT_THAT(warnings[0].text, HasSubstr(aside[0].string()));
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
    EXPECT_EQ(SqlitePrefsStore(directory).GetInt("NEW"), 2);
  }
}

TEST_F(SqlitePrefsStoreTest, ValuesBeyondTheirKindAreHeldAtTheNearestEndWithAWarning) {
  // The rows must exist first, because the UPDATE statements below change only rows that are
  // already there.
  SqlitePrefsStore(directory).SetInt("TOTAL_COIN", 1);
  SqlitePrefsStore(directory).SetFloat("VOLUME", 1);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // SQLite stores 64-bit integers and doubles, so the file can hold what the kinds cannot:
  // 9000000000 is above the int32_t limit of 2147483647, and -1e300 is below the lowest float,
  // about -3.4e38.
  sqlite3_exec(db, "UPDATE prefs SET value = 9000000000 WHERE key = 'TOTAL_COIN'", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "UPDATE prefs SET value = -1e300 WHERE key = 'VOLUME'", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LogCapture log;
  SqlitePrefsStore store(directory);
  EXPECT_EQ(store.GetInt("TOTAL_COIN"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.GetFloat("VOLUME"), -std::numeric_limits<float>::max());
  const std::vector<LogCapture::Line> warnings = log.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0].text, HasSubstr("\"TOTAL_COIN\" holds 9000000000"));
}

TEST_F(SqlitePrefsStoreTest, TheWriteAheadLogOfADamagedFileDoesNotReachTheFreshStore) {
  ASSERT_TRUE(DiesWithOneWrite(directory, "OLD", 1));
  ASSERT_TRUE(std::filesystem::exists(Sibling(file, "-wal"))) << "the write is still in the log";
  // Only the start of the main file is spoiled; the log still holds the committed OLD. SQLite
  // finds a log by its name alone, so one left beside the fresh prefs.db could bring OLD back.
  OverwriteBytes(file, std::string(16, '\x5a'), 0);
  LogCapture log;

  SqlitePrefsStore store(directory);

  EXPECT_FALSE(store.HasKey("OLD"));
  store.SetInt("NEW", 2);
  SqlitePrefsStore reopened(directory);
  EXPECT_FALSE(reopened.HasKey("OLD"));
  EXPECT_EQ(reopened.GetInt("NEW"), 2);
}

TEST_F(SqlitePrefsStoreTest, AFileThatCannotBeOpenedGoesAsideWithItsLog) {
  // A directory in the database's place makes the open itself fail, unlike the damages above,
  // where there is a file to open.
  std::filesystem::create_directory(file);
  WriteBytes(Sibling(file, "-wal"), "log of the file that could not be opened");
  LogCapture log;

  SqlitePrefsStore(directory).SetInt("NEW", 2);

  EXPECT_EQ(SqlitePrefsStore(directory).GetInt("NEW"), 2);
  const std::vector<std::filesystem::path> aside = DamagedFiles();
  // Two entries are expected: the directory that stood at prefs.db and its log. Together they
  // cause a single warning.
  ASSERT_EQ(aside.size(), 2u);
  const auto wal = std::find_if(aside.begin(), aside.end(), [](const auto& p) { return p.string().ends_with("-wal"); });
  ASSERT_NE(wal, aside.end());
  EXPECT_EQ(ReadBytes(*wal), "log of the file that could not be opened");
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(SqlitePrefsStoreTest, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
  // Both rounds normally fall within one second, so a name made from the time alone would clash
  // and the second copy could replace the first.
  for (const char* text : {"first damage", "second damage"}) {
    WriteBytes(file, text);
    LogCapture log;
    SqlitePrefsStore store(directory);
  }
  std::vector<std::string> contents;
  for (const auto& path : DamagedFiles()) contents.push_back(ReadBytes(path));
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first damage", "second damage"));
}

TEST_F(SqlitePrefsStoreTest, WithoutAUsableDirectoryPreferencesLastForTheRun) {
  // A regular file where the directory should be means that no database can be created below it.
  WriteBytes(scratch.Path() / "blocked", "a file where the data directory should be");
  LogCapture log;

  SqlitePrefsStore store{DataDirectory(scratch.Path() / "blocked")};
  store.SetInt("A", 1);

  EXPECT_EQ(store.GetInt("A"), 1);
  const std::vector<LogCapture::Line> errors = log.At(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr((scratch.Path() / "blocked").string()));
  EXPECT_THAT(errors[0].text, HasSubstr("this run only"));
}

// Another process writing to prefs.db: it holds the write lock from Hold() until Release().
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
  ~OtherWriter() { sqlite3_close(db); }
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement that
  // needs it. Readers can go on while a write-ahead log is in use.
  void Hold() { sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
  void Release() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db = nullptr;
};

TEST_F(SqlitePrefsStoreTest, WritesToAHeldFileQueueUpAreReadBackAndLandWhenItIsFree) {
  auto store = std::make_unique<SqlitePrefsStore>(directory);
  store->SetInt("GOLD", 1);
  store->SetString("NAME", "old");
  OtherWriter other(file);
  other.Hold();
  LogCapture log;

  // Two writes to one key, a delete and a new key are queued; reads must see the latest of each
  // before anything is on disk.
  store->SetInt("GOLD", 5);
  store->SetInt("GOLD", 6);
  store->DeleteKey("NAME");
  store->SetFloat("VOLUME", 0.5f);

  EXPECT_EQ(store->GetInt("GOLD"), 6);
  EXPECT_FALSE(store->HasKey("NAME"));
  EXPECT_EQ(store->GetFloat("VOLUME"), 0.5f);
  // A second store reads the last committed state, which is still 1 although the first store
  // answers 6. Its opening falls under the same log capture, so it must not add a warning.
  EXPECT_EQ(SqlitePrefsStore(directory).GetInt("GOLD"), 1) << "nothing reached the file while it was held";
  ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u) << "the hold is said once, not at every write";
  EXPECT_THAT(log.At(LogLevel::Warning)[0].text, HasSubstr("held by another process"));
  // Queued values still count as kept, since they can reach the file later.
  EXPECT_TRUE(store->KeepsValues());

  other.Release();
  // One further write follows the release, and by its end the whole queue must be in the file with
  // it, as the store is still open when the next one reads.
  store->SetInt("LEVEL", 3);
  SqlitePrefsStore reopened(directory);
  EXPECT_EQ(reopened.GetInt("GOLD"), 6);
  EXPECT_FALSE(reopened.HasKey("NAME"));
  EXPECT_EQ(reopened.GetFloat("VOLUME"), 0.5f);
  EXPECT_EQ(reopened.GetInt("LEVEL"), 3);
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

TEST_F(SqlitePrefsStoreTest, QueuedWritesLandOnClosingOnceTheFileIsFree) {
  OtherWriter other(file);
  {
    SqlitePrefsStore store(directory);
    other.Hold();
    store.SetInt("GOLD", 9);
    // No write follows the release, so closing the store is the last chance for the queued 9 to
    // land.
    other.Release();
  }
  EXPECT_EQ(SqlitePrefsStore(directory).GetInt("GOLD"), 9);
}

TEST_F(SqlitePrefsStoreTest, AFileThatStopsTakingWritesKeepsTheRunsValuesInMemoryAndSaysSoOnce) {
  // The shared-memory file of the write-ahead log cannot be made, so the database opens read-only.
  std::filesystem::create_directory(Sibling(file, "-shm"));
  LogCapture log;
  SqlitePrefsStore store(directory);

  store.SetInt("GOLD", 7);
  store.SetString("NAME", "Rex");
  store.SetInt("GOLD", 8);

  EXPECT_EQ(store.GetInt("GOLD"), 8);
  EXPECT_EQ(store.GetString("NAME"), "Rex");
  // Unlike the held file, this one will not take the values later, so the store reports that they
  // are not kept. Three writes give one error.
  EXPECT_FALSE(store.KeepsValues());
  const std::vector<LogCapture::Line> errors = log.At(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("kept for this run only"));
}

}  // namespace
}  // namespace qv
