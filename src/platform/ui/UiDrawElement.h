#pragma once
// One thing the interface draws this frame, as plain data for the renderer. Screen values are
// pixels with the origin bottom-left, y up; sizes are already scaled to the screen.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextRun.h"

namespace qv {

class GameObject;

struct UiDrawElement {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  const GameObject* object = nullptr;  // the element's object, for this frame only
  Rect rect{};
  float rotationDegrees = 0;  // counter-clockwise about the rectangle's centre
  std::optional<Rect> clip{};  // draw only inside
  Color color = colors::white;  // with the tint and the canvas groups' alpha applied

  // Images.
  std::string sprite{};  // empty: a plain colour
  Image::FillMethod fillMethod = Image::FillMethod::None;
  float fillAmount = 1;
  float cornerRadius = 0;  // pixels

  // Texts: runs in reading order, colours with tint and alpha applied, sizes in pixels.
  std::vector<TextRun> runs{};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color outlineColor = colors::black;
  float outlineWidth = 0;  // pixels
};

}  // namespace qv
