/*
 * Checks three parts that work together: RichText::Parse cuts markup into styled TextRuns,
 * RichText::Escape makes a text show literally inside markup, and a Text component turns its own
 * text and style into runs. Expected runs are built by the small helpers below and compared with
 * the parsed ones, so order, splitting and style are checked together.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"

namespace qv {
namespace {

const Color kBase = colors::white;

TextRun Plain(std::string text, Color color = kBase, float size = 30, bool bold = false) {
  TextRun run;
  run.text = std::move(text);
  run.color = color;
  run.size = size;
  run.bold = bold;
  return run;
}

// A sprite is found by name or by index: the table expects an empty name beside an index, and -1
// beside a name.
TextRun Sprite(std::string name, int index, float size = 30) {
  TextRun run;
  run.sprite = std::move(name);
  run.spriteIndex = index;
  run.size = size;
  return run;
}

struct ParseCase {
  const char* markup;
  std::vector<TextRun> runs;
};

TEST(RichText, TagsBecomeStyledRuns) {
  const Color blue = Color::Rgb255(0x29, 0xA6, 0xFF);
  // In the nested bold case the inner closing tag ends only the inner level, so "c" is still bold,
  // and the equally styled pieces a, b and c join into one run. With eight hex digits the last
  // pair is the alpha: 80 hex is 128.
  const ParseCase cases[] = {
      {"plain", {Plain("plain")}},
      {"<color=#29A6FF>Ann</color> won", {Plain("Ann", blue), Plain(" won")}},
      {"<color=\"red\">x</color>", {Plain("x", colors::red)}},
      {"<color=#FF000080>half</color>", {Plain("half", Color::Rgb255(255, 0, 0, 128))}},
      {"<b>Tap</b>", {Plain("Tap", kBase, 30, true)}},
      {"a \n<b><size=43>01h</size></b>", {Plain("a \n"), Plain("01h", kBase, 43, true)}},
      {"<b>a<b>b</b>c</b>d", {Plain("abc", kBase, 30, true), Plain("d")}},
      {"<sprite=12>Bo", {Sprite("", 12), Plain("Bo")}},
      {"<sprite index=3>", {Sprite("", 3)}},
      {"<sprite name=\"flag_fr\"> Lu", {Sprite("flag_fr", -1), Plain(" Lu")}},
  };
  TextRun base = Plain("");
  for (const ParseCase& c : cases) EXPECT_EQ(RichText::Parse(c.markup, base), c.runs) << c.markup;
}

TEST(RichText, WhatIsNotAWellFormedTagShowsAsWritten) {
  const char* literal[] = {
      "a < b", "<i>x</i>", "</b>", "</color>", "<color=#12345>x", "<color=nope>x", "<size=-3>x", "<sprite=x>",
      "<sprite name=\"\">", "1 <3 you", "<b",
  };
  TextRun base = Plain("");
  for (const char* text : literal) {
    std::vector<TextRun> runs = RichText::Parse(text, base);
    std::string shown;
    // The runs are joined because only the shown text matters here, not where it is split. A tag
    // wrongly accepted would drop its characters and fail the comparison.
    for (const TextRun& run : runs) shown += run.text;
    EXPECT_EQ(shown, text);
  }
}

TEST(RichText, EscapedNamesShowLiterallyInsideMarkup) {
  const char* names[] = {"<b>Boss</b>", "<color=red>x", "&lt;Tom&gt;", "a&b", "<sprite=1>", "\xE2\x9D\xA4<3"};
  TextRun base = Plain("");
  for (const char* name : names) {
    // The real colour tag around the name must still work while the name inside it stays inert. A
    // name that already contains &lt; has to come back with those very characters, not as a
    // bracket.
    std::string markup = "<color=#FF4D83>" + RichText::Escape(name) + "</color>";
    std::vector<TextRun> runs = RichText::Parse(markup, base);
    ASSERT_EQ(runs.size(), 1u) << name;
    EXPECT_EQ(runs[0].text, name);
    EXPECT_EQ(runs[0].color, Color::Rgb255(0xFF, 0x4D, 0x83));
    EXPECT_FALSE(runs[0].bold);
  }
}

TEST(RichText, TextComponentStylesAndPlainMode) {
  Text text;
  text.text = "<b>5</b> & more";
  text.fontSize = 40;
  text.color = colors::yellow;
  std::vector<TextRun> runs = text.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], Plain("5", colors::yellow, 40, true));
  EXPECT_EQ(runs[1], Plain(" & more", colors::yellow, 40));

  text.richText = false;
  runs = text.Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>5</b> & more");

  // Runs are kept between calls: every change of the text or its style is seen.
  text.text = "6";
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{Plain("6", colors::yellow, 40)}));
  text.color = colors::red;
  text.fontSize = 20;
  text.bold = true;
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{Plain("6", colors::red, 20, true)}));
  // Empty text gives no runs at all, not one empty run.
  text.text.clear();
  EXPECT_TRUE(text.Runs().empty());
}

}  // namespace
}  // namespace qv
