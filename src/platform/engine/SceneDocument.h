#pragma once
// One scene or prefab file as read, with its structure checked: every key, component type, field
// name, id and prefab name. Field values are checked when the objects are laid out (SceneBuilder),
// because prefab overrides may replace them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace qv {

class AssetFolder;

class SceneDocument {
 public:
  struct ComponentEntry {
    const ComponentRegistry::ComponentType* type = nullptr;
    // Overrides only: the prefab's component becomes one of this type, a specialisation that knows
    // the fields the prefab sets ({"GameManager": {"replaceWith": "StatuesGameManager"}}).
    const ComponentRegistry::ComponentType* replaceWith = nullptr;
    std::optional<bool> enabled;
    std::vector<std::pair<const FieldBinding*, nlohmann::json>> fields;
  };
  struct OverrideEntry {
    std::string target;  // path below the instance root; empty for the root itself
    std::vector<ComponentEntry> components;
  };
  struct ObjectEntry {
    std::string name;
    std::string path;  // names from the top of the file, for messages
    std::string id;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
    std::string prefab;  // set for an instance of a prefab
    std::vector<OverrideEntry> overrides;
  };

  // Throw SceneError naming the file, the object and the key.
  static SceneDocument ReadScene(const AssetFolder& folder, const std::string& name, const ComponentRegistry& registry);
  static SceneDocument ReadPrefab(const AssetFolder& folder, const std::string& name,
                                  const ComponentRegistry& registry);

  const std::string& file() const { return file_; }
  const std::vector<ObjectEntry>& roots() const { return roots_; }  // a prefab has exactly one

 private:
  std::string file_;
  std::vector<ObjectEntry> roots_;
};

}  // namespace qv
