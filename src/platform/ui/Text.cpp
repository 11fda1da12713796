/*
 * Registers the text's fields and the alignment names, and resolves the string into the styled
 * runs that UiSystem scales and draws.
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

// The component's own colour, size and bold form the base style, which markup overrides for the
// stretches it encloses. Sizes in markup are therefore canvas units too.
std::vector<TextRun> Text::Runs() const {
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = bold;
  if (richText) return RichText::Parse(text, base);
  // Plain empty text gives no runs, as an empty string does in RichText::Parse; UiSystem then
  // draws nothing for it.
  if (text.empty()) return {};
  base.text = text;
  return {base};
}

}  // namespace qv
