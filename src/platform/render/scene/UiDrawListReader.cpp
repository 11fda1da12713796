/*
 * Translates the interface's draw list, in its order, into rectangles and texts for a UiDrawSink.
 * Rectangles come in with y growing upwards and leave with y growing downwards, so each one, clips
 * included, goes through Flipper. Text is laid out here in two passes over the same lines: the
 * first measures the height of the block, the second places its pieces. The sink supplies the
 * font's measures, and nothing is kept between calls.
 */
#include "platform/render/scene/UiDrawListReader.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/render/scene/UiDrawSink.h"
#include "platform/ui/UiDrawElement.h"
#include "platform/ui/UiSystem.h"

namespace qv {

namespace {

// The upper edge of a rect becomes its box's distance from the top of the screen. On a screen 100
// high, a rect from y 10 to 30 gives a box that starts at 70 and is still 20 high. An absent clip
// stays absent.
class Flipper {
 public:
  explicit Flipper(float screenHeight) : height(screenHeight) {}
  ScreenBox operator()(const Rect& rect) const { return {{rect.min.x, height - rect.max().y}, rect.size}; }
  std::optional<ScreenBox> operator()(const std::optional<Rect>& rect) const {
    return rect ? std::optional<ScreenBox>((*this)(*rect)) : std::nullopt;
  }

 private:
  float height;
};

void ReadImage(const UiDrawElement& element, const Flipper& flip, UiDrawSink& sink) {
  UiRectPiece piece{.box = flip(element.rect),
                    .color = element.color,
                    .spriteName = element.sprite,
                    .cornerRadius = element.cornerRadius,
                    .clockwiseDegrees = -element.rotationDegrees,
                    .clip = flip(element.clip)};
  // A horizontal fill shows the left part of the picture, not a squeezed whole.
  if (element.fillMethod == Image::FillMethod::Horizontal) {
    const float shown = Clamp01(element.fillAmount);
    if (shown <= 0) return;
    // Box and picture are cut by the same share, which keeps the scale: a fill of 0.25 on a box
    // 200 wide gives 50 wide and uvMax.x 0.25.
    piece.box.size.x *= shown;
    piece.uvMax.x = shown;
  }
  sink.AddRect(piece);
}

// A piece of one run on one line.
struct Segment {
  // Both members point into the element's runs and hold only while the draw list is unchanged.
  const TextRun* run;
  std::string_view text;
};

// A sprite fills a square of its run's size, so its width is that size.
float Width(const Segment& segment, const UiDrawSink& sink) {
  return segment.run->IsSprite() ? segment.run->size : sink.LineWidth(segment.text, segment.run->size);
}

// Calls visit(segments, count, size of an empty line) for each line; a line break inside a run
// splits it. The segments live in a fixed array so that reading allocates nothing; a line of more
// than 64 style changes loses its tail.
template <typename Visit>
void ForEachLine(const std::vector<TextRun>& runs, Visit visit) {
  constexpr size_t kMostSegmentsPerLine = 64;
  Segment line[kMostSegmentsPerLine];
  size_t count = 0;
  float lastSize = runs.empty() ? 0 : runs.front().size;
  for (const TextRun& run : runs) {
    lastSize = run.size;
    if (run.IsSprite()) {
      if (count < kMostSegmentsPerLine) line[count++] = {&run, {}};
      continue;
    }
    std::string_view rest = run.text;
    while (true) {
      const size_t end = rest.find('\n');
      // end is 0 when the line breaks at once, and rest is empty after a trailing break; neither
      // makes a segment. With no break left end is npos, and substr takes all that remains.
      if (count < kMostSegmentsPerLine && (end != 0 && !rest.empty())) line[count++] = {&run, rest.substr(0, end)};
      if (end == std::string_view::npos) break;
      visit(line, count, run.size);
      count = 0;
      rest.remove_prefix(end + 1);
    }
  }
  // The last line has no break after it, so it is visited here. Text ending in a break therefore
  // gets an empty last line, and no runs at all still give one visit, with size 0.
  visit(line, count, lastSize);
}

struct Placement {
  float horizontal;  // 0 left, 0.5 centre, 1 right
  float vertical;    // 0 top, 0.5 middle, 1 bottom
};

// Relies on the enum counting left, centre, right through the top row, then the middle and bottom
// rows: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so right and middle.
Placement PlacementOf(TextAlignment alignment) {
  const int index = static_cast<int>(alignment);
  return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

// The largest piece sets the line's height; emptyLineSize counts only when the line has no
// segments.
float LineHeight(const Segment* segments, size_t count, float emptyLineSize) {
  float size = count == 0 ? emptyLineSize : 0;
  for (size_t i = 0; i < count; ++i) size = std::max(size, segments[i].run->size);
  return size;
}

void ReadText(const UiDrawElement& element, const Flipper& flip, UiDrawSink& sink) {
  const ScreenBox box = flip(element.rect);
  const std::optional<ScreenBox> clip = flip(element.clip);
  const float advance = sink.LineAdvance();

  float blockHeight = 0;
  float lastLineHeight = 0;
  ForEachLine(element.runs, [&](const Segment* segments, size_t count, float emptyLineSize) {
    lastLineHeight = LineHeight(segments, count, emptyLineSize);
    blockHeight += lastLineHeight * advance;
  });
  // Two lines of size 20 with an advance of 1.2 add up to 48; this adds 20 * -0.2 = -4, leaving
  // 44, one advance of 24 plus the last line's 20.
  blockHeight += lastLineHeight * (1 - advance);  // the last line ends at its own height

  const Placement placement = PlacementOf(element.alignment);
  // A block of 44 in a box 100 high starts 28 down when centred. A block taller than the box makes
  // the difference negative, so centred text overhangs both ends equally.
  float top = box.min.y + (box.size.y - blockHeight) * placement.vertical;
  ForEachLine(element.runs, [&](const Segment* segments, size_t count, float emptyLineSize) {
    const float lineHeight = LineHeight(segments, count, emptyLineSize);
    float width = 0;
    for (size_t i = 0; i < count; ++i) width += Width(segments[i], sink);
    float pen = box.min.x + (box.size.x - width) * placement.horizontal;
    for (size_t i = 0; i < count; ++i) {
      const Segment& segment = segments[i];
      const float size = segment.run->size;
      const Vec2 topLeft{pen, top + lineHeight - size};  // smaller pieces sit on the line's bottom
      if (segment.run->IsSprite()) {
        sink.AddRect({.box = {topLeft, Vec2{size}},
                      .color = segment.run->color,
                      .spriteName = segment.run->sprite,
                      .spriteIndex = segment.run->spriteIndex,
                      .clip = clip});
      } else {
        sink.AddText({.text = segment.text,
                      .topLeft = topLeft,
                      .size = size,
                      .color = segment.run->color,
                      .outlineColor = element.outlineColor,
                      .outlineWidth = element.outlineWidth,
                      .clip = clip});
      }
      // The same measure as in the sum above, so the pieces take up exactly the width that was
      // aligned.
      pen += Width(segment, sink);
    }
    top += lineHeight * advance;
  });
}

}  // namespace

void UiDrawListReader::Read(const std::vector<UiDrawElement>& drawList, float screenHeight, UiDrawSink& sink) {
  const Flipper flip(screenHeight);
  for (const UiDrawElement& element : drawList) {
    if (element.kind == UiDrawElement::Kind::Image) {
      ReadImage(element, flip, sink);
    } else {
      ReadText(element, flip, sink);
    }
  }
}

void UiDrawListReader::ReadWorld(const World& world, float screenHeight, UiDrawSink& sink) {
  // A world without an interface system adds nothing to the sink.
  if (const UiSystem* ui = world.GetSystem<UiSystem>()) Read(ui->drawList(), screenHeight, sink);
}

}  // namespace qv
