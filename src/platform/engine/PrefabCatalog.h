#pragma once
// Prefab files by name (assets/prefabs/<Name>.json): each read once and kept, and checked once
// (every value and reference read as a build would).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/AssetFolder.h"
#include "platform/engine/SceneDocument.h"

namespace qv {

class ComponentRegistry;

class PrefabCatalog {
 public:
  PrefabCatalog(AssetFolder folder, const ComponentRegistry& registry);

  const AssetFolder& folder() const { return folder_; }
  const ComponentRegistry& registry() const { return registry_; }

  bool Contains(const std::string& name) const { return folder_.Contains("prefabs", name); }
  // Throws SceneError.
  const SceneDocument& Document(const std::string& name);
  void Check(const std::string& name);

 private:
  AssetFolder folder_;
  const ComponentRegistry& registry_;
  std::unordered_map<std::string, std::unique_ptr<SceneDocument>> documents_;
  std::unordered_set<std::string> checked_;  // also holds prefabs being checked, so references may go in circles
};

}  // namespace qv
