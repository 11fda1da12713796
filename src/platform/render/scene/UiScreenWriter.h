#pragma once
// Turns the pieces read from the interface into the frame's screen items, overwriting last
// frame's items in place so that steady frames allocate nothing. Sprites are found by name (or by
// index into a text's sprite sheet) through a lookup; a sprite it cannot find draws as a plain
// rectangle of its colour.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/scene/UiDrawSink.h"

namespace qv {

class UiScreenWriter final : public UiDrawSink {
 public:
  using SpriteLookup = std::function<const Texture*(std::string_view name, int index)>;

  UiScreenWriter(std::shared_ptr<const FontAtlas> font, SpriteLookup sprites);

  // Between Begin and End the pieces replace the list's content.
  void Begin(std::vector<ScreenItem>& items);
  void End();

  void AddRect(const UiRectPiece& piece) override;
  void AddText(const UiTextPiece& piece) override;
  float LineWidth(std::string_view text, float size) const override;
  float LineAdvance() const override { return font_->LineAdvance(); }

 private:
  ScreenItem& NextSlot();

  std::shared_ptr<const FontAtlas> font_;
  SpriteLookup sprites_;
  std::vector<ScreenItem>* items_ = nullptr;
  size_t used_ = 0;
};

}  // namespace qv
