/*
 * Reaches the folder through the current world's scene source, which works only while that source
 * is a JsonSceneSource with a prefab catalogue.
 */
#include "core/GameAssets.h"

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/PrefabCatalog.h"
#include "platform/engine/World.h"

namespace quorvix {

const qv::AssetFolder& GameAssets::Folder() {
  auto* source = dynamic_cast<qv::JsonSceneSource*>(qv::World::Current().scenes().source());
  if (!source) throw qv::SceneError("the game's scenes do not come from an assets folder");
  return source->prefabs()->folder();
}

}  // namespace quorvix
