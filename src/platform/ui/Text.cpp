#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

namespace qv {

std::vector<TextRun> Text::Runs() const {
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = bold;
  if (richText) return RichText::Parse(text, base);
  if (text.empty()) return {};
  base.text = text;
  return {base};
}

}  // namespace qv
