/*
 * Tests a cloud-style database of records, addressed by a season and an id, that is kept in a
 * SQLite file. Writes and reads are queued and report through callbacks, so the tests wait for
 * pending work before they look at a result. They cover whole writes against partial updates,
 * ordered and limited reads, reopening a file, recovery from a damaged one, and the refusal of
 * malformed paths. The fixture gives each test its own temporary folder, which is removed
 * afterwards.
 */
#include "platform/services/clouddb/SqliteCloudDatabase.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

class SqliteCloudDatabaseTest : public ::testing::Test {
 protected:
  SqliteCloudDatabaseTest() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-clouddb-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
  }
  ~SqliteCloudDatabaseTest() override { std::filesystem::remove_all(folder); }

  // Makes a queued read synchronous. The callback writes to a local variable, so the wait must
  // come before the return. The wait also covers writes queued earlier, which lets tests check
  // their own write callbacks once this returns.
  static CloudReadResult ReadNow(CloudDatabase& database, const CloudPath& path, const CloudQuery& query = {}) {
    CloudReadResult result;
    database.Read(path, query, [&result](CloudReadResult read) { result = std::move(read); });
    database.WaitForPendingWork();
    return result;
  }

  // Writes a record with three children into season 202205. The outcome is ignored here, and the
  // tests see it through a later read.
  static void Put(CloudDatabase& database, const std::string& id, int32_t trophy) {
    database.SetValue({"202205", id}, {{"userid", id}, {"trophy", trophy}, {"level", 1.5}}, [](bool) {});
  }

  // Sorted so that tests compare which records came back without depending on the order of the
  // children.
  static std::vector<std::string> Keys(const DataSnapshot& snapshot) {
    std::vector<std::string> keys;
    for (const auto& child : snapshot.Children()) keys.push_back(child.Key());
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  std::filesystem::path folder;
};

TEST_F(SqliteCloudDatabaseTest, ARecordReadsBackAsTextAndAWholeWriteReplacesIt) {
  SqliteCloudDatabase database(folder / "board.db");
  database.SetValue({"202205", "ana"},
                    {{"username", std::string("Ana")}, {"trophy", int32_t{12}}, {"level", 3.25}, {"timestamp", int64_t{63'000'000'000}}},
                    [](bool) {});
  CloudReadResult read = ReadNow(database, {"202205", "ana"});
  ASSERT_FALSE(read.faulted);
  EXPECT_EQ(read.snapshot.Key(), "ana");
  EXPECT_EQ(read.snapshot.ChildrenCount(), 4u);
  EXPECT_EQ(*read.snapshot.Child("username")->Value(), "Ana");
  EXPECT_EQ(*read.snapshot.Child("trophy")->Value(), "12");
  EXPECT_EQ(*read.snapshot.Child("level")->Value(), "3.25");
  EXPECT_EQ(*read.snapshot.Child("timestamp")->Value(), "63000000000");

  // Starts as false so that only the callback can make it true. It is checked after ReadNow, which
  // has waited for the write.
  bool written = false;
  database.SetValue({"202205", "ana"}, {{"trophy", int32_t{30}}}, [&written](bool ok) { written = ok; });
  read = ReadNow(database, {"202205", "ana"});
  EXPECT_TRUE(written);
  EXPECT_EQ(read.snapshot.ChildrenCount(), 1u);
  EXPECT_EQ(*read.snapshot.Child("trophy")->Value(), "30");
}

// Only trophy is named in the update, so level and userid must keep the values from Put. A whole
// write would have dropped them.
TEST_F(SqliteCloudDatabaseTest, AnUpdateChangesOnlyTheNamedChildren) {
  SqliteCloudDatabase database(folder / "board.db");
  Put(database, "ana", 12);
  database.UpdateChildren({"202205", "ana"}, {{"trophy", int32_t{40}}}, [](bool) {});
  CloudReadResult read = ReadNow(database, {"202205", "ana"});
  EXPECT_EQ(*read.snapshot.Child("trophy")->Value(), "40");
  EXPECT_EQ(*read.snapshot.Child("level")->Value(), "1.5");
  EXPECT_EQ(*read.snapshot.Child("userid")->Value(), "ana");
}

TEST_F(SqliteCloudDatabaseTest, AnOrderedReadGivesTheHighestValuesOfThatChildInItsSeasonOnly) {
  SqliteCloudDatabase database(folder / "board.db");
  for (auto [id, trophy] : std::vector<std::pair<std::string, int32_t>>{{"a", 5}, {"b", 50}, {"c", 20}, {"d", 35}}) {
    Put(database, id, trophy);
  }
  // The highest trophy of all, but in another season. It would top the list if the query reached
  // beyond its path.
  database.SetValue({"202206", "e"}, {{"trophy", int32_t{999}}}, [](bool) {});
  // Asks for the two highest by trophy: out of 5, 50, 20 and 35 these are b with 50 and d with 35.
  CloudReadResult top = ReadNow(database, {"202205"}, {"trophy", 2});
  ASSERT_FALSE(top.faulted);
  EXPECT_EQ(Keys(top.snapshot), (std::vector<std::string>{"b", "d"}));
  // The query orders by one child but returns whole records, so all three children are there.
  EXPECT_EQ(top.snapshot.Child("b")->ChildrenCount(), 3u);

  EXPECT_EQ(Keys(ReadNow(database, {"202205"}).snapshot), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(ReadNow(database, {"209901"}, {"trophy", 100}).snapshot.Exists());
  EXPECT_FALSE(ReadNow(database, {"202205", "nobody"}).snapshot.Exists());
}

TEST_F(SqliteCloudDatabaseTest, RecordsOutliveTheProcessAndADamagedFileIsSetAside) {
  {
    // The inner scope closes the database, so the next one can find the record only in the file.
    SqliteCloudDatabase database(folder / "board.db");
    Put(database, "ana", 12);
  }
  {
    SqliteCloudDatabase database(folder / "board.db");
    EXPECT_TRUE(ReadNow(database, {"202205", "ana"}).snapshot.Exists());
  }
  // SQLite's side files could still hold pages of the old database, so they go before the main
  // file is overwritten. Removing a file that doesn't exist is no error here.
  std::filesystem::remove(folder / "board.db-wal");
  std::filesystem::remove(folder / "board.db-shm");
  std::ofstream(folder / "board.db", std::ios::trunc) << "this is not a database, only some text that fills the header";
  SqliteCloudDatabase database(folder / "board.db");
  EXPECT_FALSE(ReadNow(database, {"202205", "ana"}).snapshot.Exists());
  Put(database, "bo", 3);
  EXPECT_TRUE(ReadNow(database, {"202205", "bo"}).snapshot.Exists());
  int damaged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The comparison is true only when the name starts with the prefix, and adds 1 for each such
    // file. Exactly one is expected: the damaged file is kept under a new name while a fresh
    // database takes its place.
    damaged += entry.path().filename().string().find("board.db.damaged-") == 0;
  }
  EXPECT_EQ(damaged, 1);
}

TEST_F(SqliteCloudDatabaseTest, PathsWithEmptyOrSlashedSegmentsAreRefused) {
  SqliteCloudDatabase database(SqliteCloudDatabase::kInMemory);
  // Starts as true, so only a callback reporting failure can clear it. A refused write must still
  // call back.
  bool written = true;
  database.SetValue({"202205", "a/b"}, {{"trophy", int32_t{1}}}, [&written](bool ok) { written = ok; });
  EXPECT_TRUE(ReadNow(database, {"202205", ""}).faulted);
  EXPECT_FALSE(written);
}

}  // namespace
}  // namespace qv
