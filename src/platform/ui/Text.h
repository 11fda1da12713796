#pragma once
// A text in the interface. With richText on, the markup of RichText applies: put names and other
// text from outside through RichText::Escape first.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextRun.h"

namespace qv {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to the button under them

  std::string text;  // UTF-8
  float fontSize = 32;  // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool richText = true;
  Color outlineColor = colors::black;
  float outlineWidth = 0;  // canvas units; 0 draws no outline

  // The text resolved into styled runs, in canvas units. Resolved again only when the text or
  // its style changed, so a steady label costs no parsing per frame.
  const std::vector<TextRun>& Runs() const;

 private:
  struct Resolved {
    std::string text;
    Color color;
    float fontSize;
    bool bold;
    bool richText;
    std::vector<TextRun> runs;
  };
  mutable std::optional<Resolved> resolved_;
};

}  // namespace qv
