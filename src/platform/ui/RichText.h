#pragma once
// The markup of interface texts: <b>..</b>, <color=NAME|#RRGGBB|#RRGGBBAA>..</color>,
// <size=PIXELS>..</size>, and inline sprites <sprite=INDEX>, <sprite index=INDEX>,
// <sprite name="NAME">. Values may be quoted. Anything that is not a well-formed tag among these,
// and a closing tag with nothing open, shows as written. &lt; &gt; and &amp; stand for < > &.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace qv {

class RichText {
 public:
  // Runs in reading order; adjacent text in the same style is one run.
  static std::vector<TextRun> Parse(std::string_view text, const TextRun& baseStyle);
  // Makes text from outside (a player's name) show literally inside rich text.
  static std::string Escape(std::string_view text);
  // Colour names as the markup knows them ("red", "orange" ...), or #RRGGBB / #RRGGBBAA.
  static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace qv
