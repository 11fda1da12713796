#pragma once
// Interface sprites made by code rather than read from assets/textures: each is painted the first
// time something looks it up, so pictures nobody shows cost nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"

namespace qv {

class SpriteLibrary {
 public:
  using Painter = std::function<Bitmap()>;

  // A later painter under the same name replaces the earlier one and its picture.
  static void AddPainted(std::string name, Painter painter);
  static bool Contains(std::string_view name);
  // Paints the sprite on its first lookup; null for a name no painter has.
  static std::shared_ptr<const Texture> Find(std::string_view name);
};

}  // namespace qv
