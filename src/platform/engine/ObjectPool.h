#pragma once
// Copies of templates that are deactivated on recycling and reused by the next spawn.
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/System.h"

namespace qv {

class World;

class ObjectPool : public System {
 public:
  explicit ObjectPool(World& world) : world_(world) {}
  // The current world's pool, created on first use.
  static ObjectPool& Get();

  GameObject& Spawn(GameObject& original, Transform* parent);
  GameObject& Spawn(GameObject& original, Transform* parent, Vec3 position, Quat rotation);
  void Recycle(GameObject& spawned);  // objects not from the pool are destroyed
  void RecycleAll(GameObject& original);
  std::vector<GameObject*> Spawned(GameObject& original) const;  // active copies, oldest first

 private:
  struct Entry {
    Ref<GameObject> object;
    const Object* original;
    bool spawned;
  };
  World& world_;
  std::vector<Entry> entries_;
};

}  // namespace qv
