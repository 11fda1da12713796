#pragma once
// A text in the interface. With richText on, the markup of RichText applies: put names and other
// text from outside through RichText::Escape first.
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

  // The text resolved into styled runs, in canvas units.
  std::vector<TextRun> Runs() const;
};

}  // namespace qv
