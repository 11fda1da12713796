/*
 * Plugs a JSON scene source into the world and turns a SceneError into its message and a false
 * return.
 */
#include "app/SceneCatalog.h"

#include "platform/engine/JsonSceneSource.h"

namespace quorvix {

bool InstallSceneCatalog(qv::World& world, const std::filesystem::path& assets, std::string& error) {
  try {
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(assets));
  } catch (const qv::SceneError& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

}  // namespace quorvix
