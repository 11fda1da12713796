/*
 * Reads prefab documents on first request and keeps them as long as the catalog lives, because
 * builders hold pointers to the values inside.
 */
#include "platform/engine/PrefabCatalog.h"

#include "platform/engine/SceneBuilder.h"

namespace qv {

PrefabCatalog::PrefabCatalog(AssetFolder folder, const ComponentRegistry& registry)
    : folder_(std::move(folder)), registry_(registry) {}

const SceneDocument& PrefabCatalog::Document(const std::string& name) {
  auto found = documents_.find(name);
  if (found != documents_.end()) return *found->second;
  auto document = std::make_unique<SceneDocument>(SceneDocument::ReadPrefab(folder_, name, registry_));
  return *documents_.emplace(name, std::move(document)).first->second;
}

void PrefabCatalog::Check(const std::string& name) {
  // The name is marked before the check, which ends the recursion when prefabs refer to each
  // other. A failure removes the mark.
  if (!checked_.insert(name).second) return;
  try {
    SceneBuilder builder(*this);
    builder.AddPrefab(name);
    builder.Check();
  } catch (...) {
    checked_.erase(name);
    throw;
  }
}

}  // namespace qv
