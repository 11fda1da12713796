/*
 * Fills the caller's vector of screen items in place. Begin points at the vector and rewinds a
 * cursor, each added piece takes the slot at the cursor, and End cuts off what remains of a longer
 * previous frame. Pieces may be added only between the two, because the list pointer is null
 * otherwise. Line measurements go straight to the font and need no list.
 */
#include "platform/render/scene/UiScreenWriter.h"

namespace qv {

namespace {
std::optional<ScreenClip> ToClip(const std::optional<ScreenBox>& box) {
  if (!box) return std::nullopt;
  return ScreenClip{.min = box->min, .max = box->min + box->size};
}
}  // namespace

UiScreenWriter::UiScreenWriter(std::shared_ptr<const FontAtlas> font, SpriteLookup sprites)
    : font_(std::move(font)), sprites_(std::move(sprites)) {}

void UiScreenWriter::Begin(std::vector<ScreenItem>& items) {
  items_ = &items;
  used_ = 0;
}

void UiScreenWriter::End() {
  items_->resize(used_);
  items_ = nullptr;
}

ScreenItem& UiScreenWriter::NextSlot() {
  // The list grows only once the cursor reaches its end: after a frame of five items, the sixth
  // piece appends. Growth can move the items, so the returned reference must not be kept past the
  // next call.
  if (used_ == items_->size()) items_->emplace_back();
  return (*items_)[used_++];
}

void UiScreenWriter::AddRect(const UiRectPiece& piece) {
  const bool hasSprite = !piece.spriteName.empty() || piece.spriteIndex >= 0;
  NextSlot() = ScreenRect{.position = piece.box.min,
                          .size = piece.box.size,
                          .color = piece.color,
                          .texture = hasSprite && sprites_ ? sprites_(piece.spriteName, piece.spriteIndex) : nullptr,
                          .uvMin = piece.uvMin,
                          .uvMax = piece.uvMax,
                          .cornerRadius = piece.cornerRadius,
                          .rotationDegrees = piece.clockwiseDegrees,
                          .clip = ToClip(piece.clip)};
}

// A text slot of last frame keeps its string's memory: only the characters are copied.
void UiScreenWriter::AddText(const UiTextPiece& piece) {
  ScreenItem& slot = NextSlot();
  // A slot that already holds text still carries last frame's values, so the assignments below
  // must run for it too.
  if (!std::holds_alternative<ScreenText>(slot)) slot = ScreenText{};
  ScreenText& text = std::get<ScreenText>(slot);
  text.text.assign(piece.text);
  text.position = piece.topLeft;
  text.style = {.size = piece.size,
                .color = piece.color,
                .outlineColor = piece.outlineColor,
                .outlineWidth = piece.outlineWidth,
                .pivot = {0, 0}};
  text.clip = ToClip(piece.clip);
}

float UiScreenWriter::LineWidth(std::string_view text, float size) const { return font_->Measure(text, size).x; }

}  // namespace qv
