/*
 * Feeds small lists of UI elements to the reader and checks the rectangles and text pieces it
 * sends to a sink. Elements are given with the origin at the bottom left, while the sink receives
 * positions from the top left, so most expected numbers come from that flip. The recording sink
 * also answers the reader's questions about text width and line spacing with simple arithmetic,
 * which lets layouts be worked out by hand without a font. The helpers build elements with only
 * the fields a test needs.
 */
#include "platform/render/scene/UiDrawListReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/scene/UiDrawSink.h"
#include "platform/ui/UiDrawElement.h"

namespace qv {
namespace {

// Records what it is given; every character is half the size wide, lines step 1.25 sizes.
class RecordingSink final : public UiDrawSink {
 public:
  // Rectangles and text share one record and one list, so a test can check the order between the
  // two kinds.
  struct Piece {
    bool isText;
    std::string text;  // the sprite name for rectangles
    Vec2 position;
    Vec2 size;         // text: (width, size)
    Color color;
    float clockwiseDegrees;
    Vec2 uvMax;
    std::optional<ScreenBox> clip;
    float cornerRadius = 0;
  };

  void AddRect(const UiRectPiece& piece) override {
    pieces.push_back({false, std::string(piece.spriteName), piece.box.min, piece.box.size, piece.color,
                      piece.clockwiseDegrees, piece.uvMax, piece.clip, piece.cornerRadius});
  }
  void AddText(const UiTextPiece& piece) override {
    // Rotation 0 and uvMax (1, 1) are constants here, so checking them on a text piece would prove
    // nothing about the reader.
    pieces.push_back({true, std::string(piece.text), piece.topLeft, {LineWidth(piece.text, piece.size), piece.size},
                      piece.color, 0, {1, 1}, piece.clip});
  }
  // The width counts bytes, so test strings should stay ASCII: "ABCD" at size 20 is 4 x 20 x 0.5 =
  // 40 wide.
  float LineWidth(std::string_view text, float size) const override {
    return static_cast<float>(text.size()) * size * 0.5f;
  }
  float LineAdvance() const override { return 1.25f; }

  std::vector<Piece> pieces;
};

// An element's top edge in sink coordinates is this height minus its y minus its own height.
constexpr float kScreenHeight = 400;

TextRun TextPiece(std::string text, float size, Color color = colors::white) {
  TextRun run;
  run.text = std::move(text);
  run.size = size;
  run.color = color;
  return run;
}

TextRun Sprite(std::string name, float size) {
  TextRun run;
  run.sprite = std::move(name);
  run.size = size;
  return run;
}

UiDrawElement Picture(Rect rect) {
  UiDrawElement element;
  element.kind = UiDrawElement::Kind::Image;
  element.rect = rect;
  return element;
}

UiDrawElement Label(Rect rect, std::vector<TextRun> runs, TextAlignment alignment) {
  UiDrawElement element;
  element.kind = UiDrawElement::Kind::Text;
  element.rect = rect;
  element.runs = std::move(runs);
  element.alignment = alignment;
  return element;
}

TEST(UiDrawListReaderTest, PicturesFlipToTheTopLeftOriginAndTurnClockwise) {
  UiDrawElement panel = Picture({{10, 20}, {100, 50}});
  panel.sprite = "button";
  panel.color = Color{1, 0, 0, 0.5f};
  panel.rotationDegrees = 30;
  panel.clip = Rect{{0, 0}, {200, 100}};
  panel.cornerRadius = 12;
  RecordingSink sink;
  UiDrawListReader::Read({panel}, kScreenHeight, sink);

  ASSERT_EQ(sink.pieces.size(), 1u);
  const auto& piece = sink.pieces[0];
  EXPECT_EQ(piece.text, "button");
  // The top is 400 - 20 - 50 = 330; x needs no change.
  EXPECT_EQ(piece.position, Vec2(10, 330));
  EXPECT_EQ(piece.size, Vec2(100, 50));
  EXPECT_EQ(piece.color, panel.color);
  // A positive element rotation is counterclockwise, so the sign turns over for the sink.
  EXPECT_EQ(piece.clockwiseDegrees, -30);
  EXPECT_EQ(piece.cornerRadius, 12);
  ASSERT_TRUE(piece.clip);
  // The clip rectangle goes through the same flip as the picture: 400 - 0 - 100 = 300.
  EXPECT_EQ(piece.clip->min, Vec2(0, 300));
  EXPECT_EQ(piece.clip->size, Vec2(200, 100));
}

TEST(UiDrawListReaderTest, AHorizontalFillShowsTheLeftPartOfThePicture) {
  struct Case {
    float amount;
    size_t pieces;
    float width;
  };
  // A quarter fill of the 80 wide bar is 20 wide and ends at uvMax.x 0.25, so the picture is cut
  // off and not squeezed. A fill of 0 must send no piece at all, not one of zero width.
  for (const Case& c : {Case{1, 1, 80}, Case{0.25f, 1, 20}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.amount);
    UiDrawElement bar = Picture({{0, 0}, {80, 10}});
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = c.amount;
    RecordingSink sink;
    UiDrawListReader::Read({bar}, kScreenHeight, sink);
    ASSERT_EQ(sink.pieces.size(), c.pieces);
    if (c.pieces == 0) continue;
    EXPECT_EQ(sink.pieces[0].size.x, c.width);
    EXPECT_EQ(sink.pieces[0].uvMax.x, c.amount);
  }
}

TEST(UiDrawListReaderTest, TextSitsInItsRectangleAsAligned) {
  struct Case {
    TextAlignment alignment;
    Vec2 topLeft;  // "ABCD" at 20 px is 40 wide; the rectangle is 200 x 100 with its top at y 100
  };
  // The free space is 200 - 40 = 160 across and 100 - 20 = 80 down. Centring takes half of it,
  // giving x 80 and y 100 + 40 = 140; right and lower take all of it, giving x 160 and y 180.
  const Case cases[] = {
      {TextAlignment::UpperLeft, {0, 100}},   {TextAlignment::UpperCenter, {80, 100}},
      {TextAlignment::MiddleCenter, {80, 140}}, {TextAlignment::MiddleRight, {160, 140}},
      {TextAlignment::LowerLeft, {0, 180}},   {TextAlignment::LowerRight, {160, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    RecordingSink sink;
    UiDrawListReader::Read({Label({{0, 200}, {200, 100}}, {TextPiece("ABCD", 20)}, c.alignment)},
                           kScreenHeight, sink);
    ASSERT_EQ(sink.pieces.size(), 1u);
    EXPECT_EQ(sink.pieces[0].text, "ABCD");
    EXPECT_EQ(sink.pieces[0].position, c.topLeft);
  }
}

TEST(UiDrawListReaderTest, RunsFollowEachOtherAndBreakIntoLines) {
  // The line break sits inside the second run, so one run has to become two pieces while the
  // sprite continues on the line the break started.
  const std::vector<TextRun> runs = {
      TextPiece("Hi ", 20),
      TextPiece("there\nyou", 40, Color{1, 0, 0, 1}),
      Sprite("flag", 40),
  };
  RecordingSink sink;
  UiDrawListReader::Read({Label({{0, 300}, {400, 100}}, runs, TextAlignment::UpperLeft)}, kScreenHeight, sink);

  // Line one: "Hi " (30 wide) then "there" (100 wide), sharing the bottom of the 40 px line.
  // Line two, 1.25 x 40 lower: "you" (60 wide) and the flag.
  ASSERT_EQ(sink.pieces.size(), 4u);
  EXPECT_EQ(sink.pieces[0].text, "Hi ");
  // The rectangle's top is at 400 - 300 - 100 = 0. The line is as tall as its largest run, 40, so
  // the 20 px text starts at 40 - 20 = 20.
  EXPECT_EQ(sink.pieces[0].position, Vec2(0, 20));
  EXPECT_EQ(sink.pieces[1].text, "there");
  EXPECT_EQ(sink.pieces[1].position, Vec2(30, 0));
  EXPECT_EQ(sink.pieces[1].color, runs[1].color);
  EXPECT_EQ(sink.pieces[2].text, "you");
  EXPECT_EQ(sink.pieces[2].position, Vec2(0, 50));
  EXPECT_FALSE(sink.pieces[3].isText);
  EXPECT_EQ(sink.pieces[3].text, "flag");
  // The flag starts where "you" ends, 3 x 40 x 0.5 = 60, and its run size serves as both width and
  // height.
  EXPECT_EQ(sink.pieces[3].position, Vec2(60, 50));
  EXPECT_EQ(sink.pieces[3].size, Vec2(40, 40));
}

TEST(UiDrawListReaderTest, TheListOrderIsKept) {
  RecordingSink sink;
  UiDrawListReader::Read({Picture({{0, 0}, {10, 10}}), Label({{0, 0}, {10, 10}}, {TextPiece("x", 10)}, {}),
                          Picture({{5, 5}, {10, 10}})},
                         kScreenHeight, sink);
  ASSERT_EQ(sink.pieces.size(), 3u);
  EXPECT_FALSE(sink.pieces[0].isText);
  EXPECT_TRUE(sink.pieces[1].isText);
  // Only the second picture can be here: its top is 400 - 5 - 10 = 385, while the first one's is
  // 390.
  EXPECT_EQ(sink.pieces[2].position, Vec2(5, 385));
}

}  // namespace
}  // namespace qv
