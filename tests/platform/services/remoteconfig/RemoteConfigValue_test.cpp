/*
 * Checks how a config value turns a JSON scalar into a bool, a 64-bit integer and text. Each table
 * row is parsed, wrapped as a Remote value and read through the three accessors: an empty optional
 * means that read must throw RemoteConfigTypeError, while the text read has to succeed for each
 * row. A separate test covers the default-constructed value.
 */
#include "platform/services/remoteconfig/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/services/remoteconfig/RemoteConfigTypeError.h"

namespace qv {
namespace {

struct TypedReadCase {
  const char* json;
  std::optional<bool> asBool;     // empty: the read throws
  std::optional<int64_t> asLong;  // empty: the read throws
  const char* asString;
};

class RemoteConfigValueTypedRead : public ::testing::TestWithParam<TypedReadCase> {};

TEST_P(RemoteConfigValueTypedRead, ConvertsOrRefuses) {
  const TypedReadCase& c = GetParam();
  RemoteConfigValue value(nlohmann::json::parse(c.json), RemoteConfigValue::Source::Remote);
  if (c.asBool) {
    EXPECT_EQ(value.AsBool(), *c.asBool);
  } else {
    EXPECT_THROW(value.AsBool(), RemoteConfigTypeError);
  }
  if (c.asLong) {
    EXPECT_EQ(value.AsLong(), *c.asLong);
  } else {
    EXPECT_THROW(value.AsLong(), RemoteConfigTypeError);
  }
  EXPECT_EQ(value.AsString(), c.asString);
}

// A string converts only if the whole of it fits the type: "1" reads as true and as 1, but "12abc"
// is refused, not cut to 12. 18446744073709551615 is 2^64 - 1, above the int64_t maximum, so the
// integer read must throw instead of wrapping, while the text keeps all its digits.
INSTANTIATE_TEST_SUITE_P(
    ConsoleValues, RemoteConfigValueTypedRead,
    ::testing::Values(TypedReadCase{"true", true, std::nullopt, "true"},
                      TypedReadCase{"false", false, std::nullopt, "false"},
                      TypedReadCase{R"("true")", true, std::nullopt, "true"},
                      TypedReadCase{R"("0")", false, 0, "0"},
                      TypedReadCase{R"("1")", true, 1, "1"},
                      TypedReadCase{"60", std::nullopt, 60, "60"},
                      TypedReadCase{R"("-202205")", std::nullopt, -202205, "-202205"},
                      TypedReadCase{R"("5,6,11")", std::nullopt, std::nullopt, "5,6,11"},
                      TypedReadCase{R"("yes")", std::nullopt, std::nullopt, "yes"},
                      TypedReadCase{R"("12abc")", std::nullopt, std::nullopt, "12abc"},
                      TypedReadCase{R"("")", std::nullopt, std::nullopt, ""},
                      TypedReadCase{"1.5", std::nullopt, std::nullopt, "1.5"},
                      TypedReadCase{"18446744073709551615", std::nullopt, std::nullopt, "18446744073709551615"}));

// Unlike the empty Remote string in the table, which throws for bool and integer, a
// default-constructed value must give false and 0.
TEST(RemoteConfigValueTest, StaticValueReadsAsFalseZeroAndEmpty) {
  RemoteConfigValue value;
  EXPECT_EQ(value.source(), RemoteConfigValue::Source::Static);
  EXPECT_FALSE(value.AsBool());
  EXPECT_EQ(value.AsLong(), 0);
  EXPECT_EQ(value.AsString(), "");
}

}  // namespace
}  // namespace qv
