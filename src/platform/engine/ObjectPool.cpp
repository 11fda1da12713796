/*
 * Hands out copies of templates and takes them back for reuse. Spawn looks for an idle copy of the
 * same template and instantiates a new one only when none is left, while Recycle deactivates a
 * copy and marks it idle. Both work on one list of entries, whose spawned flag decides whether a
 * copy may be handed out again. The entries hold weak references, so a copy destroyed elsewhere
 * leaves the list at the next Spawn.
 */
#include "platform/engine/ObjectPool.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace qv {

ObjectPool& ObjectPool::Get() {
  World& world = World::Current();
  if (auto* pool = world.GetSystem<ObjectPool>()) return *pool;
  return world.AddSystem<ObjectPool>(world);
}

GameObject& ObjectPool::Spawn(GameObject& original, Transform* parent) {
  std::erase_if(entries_, [](const Entry& e) { return !e.object; });
  for (Entry& entry : entries_) {
    if (entry.original != &original || entry.spawned) continue;
    entry.spawned = true;
    GameObject& reused = *entry.object;
    reused.transform().SetParent(parent, false);
    // The last user may have moved the copy, so it gets the template's local placement back;
    // component fields stay as they were at recycling.
    reused.transform().SetLocalPosition(original.transform().localPosition());
    reused.transform().SetLocalRotation(original.transform().localRotation());
    reused.transform().SetLocalScale(original.transform().localScale());
    reused.SetActive(true);
    return reused;
  }
  GameObject& created = world_.Instantiate(original, parent);
  created.SetActive(true);
  entries_.push_back({Ref<GameObject>(&created), &original, true});
  return created;
}

GameObject& ObjectPool::Spawn(GameObject& original, Transform* parent, Vec3 position, Quat rotation) {
  GameObject& spawned = Spawn(original, parent);
  spawned.transform().SetPositionAndRotation(position, rotation);
  return spawned;
}

void ObjectPool::Recycle(GameObject& spawned) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == &spawned; });
  if (it == entries_.end()) {
    world_.Destroy(spawned);
    return;
  }
  it->spawned = false;
  spawned.SetActive(false);
}

void ObjectPool::RecycleAll(GameObject& original) {
  // Spawned returns a list of its own, so clearing flags here does not disturb the loop.
  for (GameObject* spawned : Spawned(original)) Recycle(*spawned);
}

std::vector<GameObject*> ObjectPool::Spawned(GameObject& original) const {
  std::vector<GameObject*> found;
  for (const Entry& entry : entries_) {
    if (entry.spawned && entry.original == &original && entry.object) found.push_back(entry.object.Get());
  }
  return found;
}

}  // namespace qv
