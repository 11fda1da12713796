/*
 * Builds each prefab's template once per world and hands out the same object afterwards. Get finds
 * the current world's library through Of, and Template checks the file, creates the objects under
 * the inactive root and then resolves their references, which can build further templates on the
 * way.
 */
#include "platform/engine/PrefabLibrary.h"

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/PrefabCatalog.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"

namespace qv {

PrefabLibrary::PrefabLibrary(World& world, std::shared_ptr<PrefabCatalog> catalog)
    : world_(world), catalog_(std::move(catalog)) {}

PrefabLibrary& PrefabLibrary::Of(World& world) {
  if (auto* library = world.GetSystem<PrefabLibrary>()) return *library;
  auto* files = dynamic_cast<JsonSceneSource*>(world.scenes().source());
  if (!files) throw SceneError("no prefabs to be had: the world's scenes do not come from scene files");
  return world.AddSystem<PrefabLibrary>(world, files->prefabs());
}

GameObject& PrefabLibrary::Get(const std::string& name) {
  World* world = World::CurrentOrNull();
  if (!world) throw SceneError("no prefab " + name + " without a world");
  return Of(*world).Template(name);
}

GameObject& PrefabLibrary::Root() {
  // The handle is weak, so a new root is made if the old one was destroyed.
  if (!root_) {
    GameObject& root = world_.CreateObject("Prefabs");
    root.SetActive(false);
    world_.DontDestroyOnLoad(root);
    root_ = &root;
  }
  return *root_;
}

GameObject& PrefabLibrary::Template(const std::string& name) {
  if (auto found = templates_.find(name); found != templates_.end() && found->second) return *found->second;
  // Checking first reports a broken file before any of its objects exist in the world.
  catalog_->Check(name);
  World::ConstructionScope scope(world_);
  SceneBuilder builder(*catalog_);
  builder.AddPrefab(name);
  try {
    GameObject& root = *builder.CreateObjects(world_, &Root().transform()).front();
    templates_[name] = &root;  // before references: templates may refer to each other
    builder.ResolveReferences([this](const std::string& other) -> GameObject& { return Template(other); });
    return root;
  } catch (const SceneError&) {
    // The half-built template was already registered, so it is taken out again and the next
    // request starts afresh.
    templates_.erase(name);
    builder.DestroyCreated(world_);
    throw;
  }
}

}  // namespace qv
