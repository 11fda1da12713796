/*
 * Decodes byte strings one code point at a time and checks the results for valid sequences of one
 * to four bytes and for malformed ones.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  // The loop has no step of its own: Next moves pos forward, and must do so even on bad bytes or
  // the loop would not end.
  for (size_t pos = 0; pos < text.size();) out.push_back(utf8::Next(text, pos));
  return out;
}

TEST(Utf8Test, DecodesEveryLength) {
  // For example, C3 A9 carries the bits 3 and 0x29, and 3 * 64 + 0x29 is 0xE9.
  EXPECT_EQ(Decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F600}));
}

TEST(Utf8Test, MalformedBytesBecomeReplacementsAndDecodingGoesOn) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  // The number of replacements matters too: a sequence cut short gives one per byte, while
  // overlong forms and surrogates give one for the whole sequence. Literals are split before A and
  // B because those letters would extend the hex escape.
  const Case cases[] = {
      {"\xC3", {utf8::kReplacement}},                                   // cut short at the end
      {"\xE2\x82" "A", {utf8::kReplacement, utf8::kReplacement, U'A'}},  // cut short before a letter
      {"\xC0\xAF", {utf8::kReplacement}},                               // overlong '/'
      {"\xED\xA0\x80", {utf8::kReplacement}},                           // a surrogate
      {"\xFF" "B", {utf8::kReplacement, U'B'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace qv
