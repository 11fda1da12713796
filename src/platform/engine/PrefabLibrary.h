#pragma once
// The world's prefab templates: each built on first use from its file, under the root "Prefabs",
// which is inactive and kept alive across scene loads. Templates never wake, update or show;
// copies made with Instantiate are ordinary live objects.
//   GameObject& meteor = world.Instantiate(PrefabLibrary::Get("Meteor"), position, rotation);
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/System.h"

namespace qv {

class PrefabCatalog;
class World;

class PrefabLibrary : public System {
 public:
  PrefabLibrary(World& world, std::shared_ptr<PrefabCatalog> catalog);

  // The world's library, created on first use from the prefabs of its scene files.
  static PrefabLibrary& Of(World& world);
  // A template of the current world's library; throws SceneError for an unknown or broken prefab.
  static GameObject& Get(const std::string& name);

  GameObject& Template(const std::string& name);

 private:
  GameObject& Root();

  World& world_;
  std::shared_ptr<PrefabCatalog> catalog_;
  Ref<GameObject> root_;
  std::unordered_map<std::string, Ref<GameObject>> templates_;
};

}  // namespace qv
