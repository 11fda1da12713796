/*
 * Gathers the messages of the SceneErrors thrown while an assets folder is read. Opening the
 * source comes first, and a failure there ends the check because nothing can be listed without it.
 * Build-list scenes follow, then prefabs by name, which also reaches prefabs that no scene uses.
 */
#include "platform/engine/SceneChecker.h"

#include <algorithm>
#include <memory>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/PrefabCatalog.h"

namespace qv {

std::vector<std::string> CheckScenes(const std::filesystem::path& assetsFolder) {
  std::vector<std::string> problems;
  auto note = [&problems](const SceneError& error) {
    // A broken prefab shows up once, however many scenes use it.
    if (std::find(problems.begin(), problems.end(), error.what()) == problems.end()) problems.push_back(error.what());
  };
  std::unique_ptr<JsonSceneSource> source;
  try {
    source = std::make_unique<JsonSceneSource>(assetsFolder);
  } catch (const SceneError& error) {
    note(error);
    return problems;
  }
  for (int index = 0; index < source->SceneCount(); ++index) {
    if (source->IsReserved(index)) continue;
    // Caught inside the loop, so one broken scene does not hide the problems of those after it.
    try {
      source->Prepare(index);
    } catch (const SceneError& error) {
      note(error);
    }
  }
  PrefabCatalog& prefabs = *source->prefabs();
  for (const std::string& name : prefabs.folder().Names("prefabs")) {
    try {
      prefabs.Check(name);
    } catch (const SceneError& error) {
      note(error);
    }
  }
  return problems;
}

}  // namespace qv
