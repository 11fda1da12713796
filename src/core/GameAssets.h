#pragma once
// The assets folder the running game reads its scenes from, for content catalogues the scene files
// name by asset name.
#include "platform/engine/AssetFolder.h"

namespace quorvix {

class GameAssets {
 public:
  // The folder behind the current world's scene files; throws qv::SceneError when its scenes come
  // from elsewhere.
  static const qv::AssetFolder& Folder();
};

}  // namespace quorvix
