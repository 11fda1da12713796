/*
 * Registers the text component's fields and resolves its string into styled runs. Runs are cached
 * together with the inputs they were made from, and parsed again once one of those differs.
 */
#include "platform/ui/Text.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RichText.h"

namespace qv {

QV_ENUM(TextAlignment, {"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight});
QV_COMPONENT(Text, fields.Add("color", &Graphic::color)
                       .Add("raycastTarget", &Graphic::raycastTarget)
                       .Add("text", &Text::text)
                       .Add("fontSize", &Text::fontSize)
                       .Add("alignment", &Text::alignment)
                       .Add("bold", &Text::bold)
                       .Add("richText", &Text::richText)
                       .Add("outlineColor", &Text::outlineColor)
                       .Add("outlineWidth", &Text::outlineWidth));

const std::vector<TextRun>& Text::Runs() const {
  // The fields are public and change without notice, so they are compared by value here. Alignment
  // and outline are left out because runs do not hold them; a new field that affects runs must
  // join both this test and Resolved.
  if (resolved_ && resolved_->text == text && resolved_->color == color && resolved_->fontSize == fontSize &&
      resolved_->bold == bold && resolved_->richText == richText) {
    return resolved_->runs;
  }
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = bold;
  std::vector<TextRun> runs;
  if (richText) {
    runs = RichText::Parse(text, base);
  } else if (!text.empty()) {
    base.text = text;
    runs.push_back(base);
  }
  // This replaces the vector that earlier calls returned by reference.
  resolved_ = Resolved{text, color, fontSize, bold, richText, std::move(runs)};
  return resolved_->runs;
}

}  // namespace qv
