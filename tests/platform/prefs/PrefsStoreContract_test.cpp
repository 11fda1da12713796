// The behaviour every store shares, checked on each implementation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/services/device/LogCapture.h"
#include "platform/services/device/ScratchDirectory.h"

namespace qv {
namespace {
using ::testing::HasSubstr;

struct MemoryStoreMaker {
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<MemoryPrefsStore>(); }
};

// The directory lives in the maker, so the store can open its database there and close it again
// while the directory object still exists.
struct SqliteStoreMaker {
  ScratchDirectory scratch;
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<SqlitePrefsStore>(DataDirectory(scratch.Path())); }
};

template <typename Maker>
class PrefsStoreContractTest : public ::testing::Test {
 protected:
  // maker has to stay above store: store's initializer calls maker.Make(), and members are
  // destroyed in reverse order, so the store goes before the directory it may be using.
  Maker maker;
  std::unique_ptr<PrefsStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Each test below runs once per maker in Stores. Another implementation joins by adding a struct
// with a Make() of its own to that list. The fixture is a template base here, which is why the
// bodies reach its members through this->.
TYPED_TEST_SUITE(PrefsStoreContractTest, Stores);

TYPED_TEST(PrefsStoreContractTest, AbsentKeysGiveTheDefault) {
  EXPECT_EQ(this->store->GetInt("TOTAL_COIN"), 0);
  EXPECT_EQ(this->store->GetInt("TOTAL_COIN", 7), 7);
  EXPECT_EQ(this->store->GetFloat("VOLUME", 0.5f), 0.5f);
  EXPECT_EQ(this->store->GetString("Settings", "{}"), "{}");
  EXPECT_FALSE(this->store->HasKey("TOTAL_COIN"));
}

// TOTAL_COIN must be listed once with its last value, 55 and not 40, and the deleted GONE must not
// be listed at all.
TYPED_TEST(PrefsStoreContractTest, EntriesListWhatReadsGive) {
  this->store->SetInt("TOTAL_COIN", 40);
  this->store->SetInt("TOTAL_COIN", 55);
  this->store->SetFloat("VOLUME", 0.25f);
  this->store->SetString("Settings", "{\"music\":true}");
  this->store->SetString("GONE", "x");
  this->store->DeleteKey("GONE");
  EXPECT_EQ(this->store->Entries(),
            (PrefsEntries{{"Settings", std::string("{\"music\":true}")}, {"TOTAL_COIN", 55}, {"VOLUME", 0.25f}}));
  this->store->DeleteAll();
  EXPECT_TRUE(this->store->Entries().empty());
}

TYPED_TEST(PrefsStoreContractTest, IntegersKeepTheirFullRange) {
  for (int32_t value : {0, 1, -1, 202205, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    this->store->SetInt("N", value);
    // The default, 42, is not among the values written, so a lost value shows up as 42. With the
    // usual default of 0, losing the stored 0 would go unnoticed.
    EXPECT_EQ(this->store->GetInt("N", 42), value);
  }
}

TYPED_TEST(PrefsStoreContractTest, FloatsComeBackBitForBit) {
  const float values[] = {0.1f, -0.f, 3.5f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float value : values) {
    this->store->SetFloat("F", value);
    const float read = this->store->GetFloat("F", 42.f);
    EXPECT_EQ(read, value);
    // -0.f == 0.f is true, so the comparison above cannot see a lost minus sign; signbit can.
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
  }
  // NaN is unequal even to itself, so it stays out of the loop and is tested with isnan.
  this->store->SetFloat("F", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(this->store->GetFloat("F", 42.f)));
}

TYPED_TEST(PrefsStoreContractTest, StringsComeBackExactly) {
  // The fourth value needs its explicit length, 6 + 1 + 5 = 12, because construction from a plain
  // literal would stop at the zero byte. The empty string is a stored value too and must not be
  // taken for an absent key.
  const std::string values[] = {
      "",
      R"({"TotalGold":0,"Level":1})",
      "Đức 🦖 ドラゴン",
      std::string("before\0after", 12),
      "x'); DROP TABLE prefs; --",
      std::string(100000, 'a'),
  };
  for (const std::string& value : values) {
    this->store->SetString("S", value);
    EXPECT_EQ(this->store->GetString("S", "default"), value);
  }
}

TYPED_TEST(PrefsStoreContractTest, KeysAreTakenLiterally) {
  // These keys would go wrong if pasted into SQL text or matched as patterns: a quote ends a
  // literal, while % and _ are wildcards of LIKE. Two of them differ only in case.
  const std::string keys[] = {"", "a'b", "%", "_", "U_DINO_UN", "u_dino_un", "key with spaces", "ключ"};
  // All keys are written before the first is read. If U_DINO_UN and u_dino_un shared an entry,
  // index 5 would overwrite index 4 and the read of the former would fail.
  for (std::size_t i = 0; i < std::size(keys); ++i) this->store->SetInt(keys[i], static_cast<int32_t>(i));
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(this->store->GetInt(keys[i], -1), static_cast<int32_t>(i)) << keys[i];
}

TYPED_TEST(PrefsStoreContractTest, ReadingAnotherKindGivesTheDefault) {
  this->store->SetInt("int", 5);
  this->store->SetFloat("float", 2.5f);
  this->store->SetString("string", "7");

  EXPECT_EQ(this->store->GetFloat("int", -1.f), -1.f);
  EXPECT_EQ(this->store->GetString("int", "d"), "d");
  EXPECT_EQ(this->store->GetInt("float", -1), -1);
  EXPECT_EQ(this->store->GetString("float", "d"), "d");
  // The text "7" could be parsed as a number, but a read never converts between kinds.
  EXPECT_EQ(this->store->GetInt("string", -1), -1);
  EXPECT_EQ(this->store->GetFloat("string", -1.f), -1.f);
}

TYPED_TEST(PrefsStoreContractTest, ReadingAnotherKindIsWarnedAboutNotSilentlyDefaulted) {
  this->store->SetInt("PlayerSaveData", 5);
  // Capturing starts after the write, so the count below covers the mismatched read alone.
  LogCapture log;

  EXPECT_EQ(this->store->GetString("PlayerSaveData", "d"), "d");

  const auto warnings = log.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0].text, HasSubstr("\"PlayerSaveData\" holds an integer, read as text"));
  EXPECT_EQ(this->store->GetInt("PlayerSaveData"), 5) << "the stored value is left as it is";
}

TYPED_TEST(PrefsStoreContractTest, WritingAnotherKindReplacesTheValue) {
  this->store->SetInt("K", 5);
  this->store->SetString("K", "five");

  EXPECT_EQ(this->store->GetString("K"), "five");
  // A key holds one value of one kind: the old 5 must not linger beside the text.
  EXPECT_EQ(this->store->GetInt("K", -1), -1);
}

TYPED_TEST(PrefsStoreContractTest, DeleteKeyRemovesOnlyThatKey) {
  this->store->SetInt("A", 1);
  this->store->SetString("B", "b");

  this->store->DeleteKey("A");
  // Deleting an absent key does nothing, and B below is untouched by it.
  this->store->DeleteKey("never written");

  EXPECT_FALSE(this->store->HasKey("A"));
  EXPECT_EQ(this->store->GetInt("A", -1), -1);
  EXPECT_EQ(this->store->GetString("B"), "b");
}

TYPED_TEST(PrefsStoreContractTest, DeleteAllEmptiesAStoreThatStaysUsable) {
  this->store->SetInt("A", 1);
  this->store->SetFloat("B", 2.f);
  this->store->SetString("C", "c");

  this->store->DeleteAll();

  for (const char* key : {"A", "B", "C"}) EXPECT_FALSE(this->store->HasKey(key)) << key;
  this->store->SetInt("A", 3);
  EXPECT_EQ(this->store->GetInt("A"), 3);
}

}  // namespace
}  // namespace qv
