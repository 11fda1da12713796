#pragma once
// The running game: every object, the clocks, the routines, the systems and the scenes. One world
// is current per process (the app's, or a test's); game code reaches it through World::Current().
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/System.h"
#include "platform/engine/Time.h"

namespace qv {

class CloneContext;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  RoutineRunner& routines() { return routines_; }

  // Objects are created active, under the given parent or as roots of the active scene.
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Copies an object with its children and components; Refs into the original point into the copy.
  GameObject& Instantiate(GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Destroyed at the end of the frame (or after a delay in game seconds).
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& root);

  // While a construction scope is open, new objects wait; when it closes, the creation and
  // enable steps run for all of them in hierarchy order. Scene and prefab building use it. What
  // those steps throw leaves the closing scope; a scope closed by an exception runs none of them.
  class ConstructionScope {
   public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope() noexcept(false);
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    World& world_;
    int unwinding_;  // exceptions in flight when the scope opened
  };

  // Queries over live objects, in creation order.
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  const std::vector<GameObject*>& objects() const { return objects_; }

  // Advances one frame of the given real length (see README, "Frame order").
  void Step(float realDeltaSeconds);

  // Told around every component step and system step of a frame, so that a benchmark can split
  // the frame's time by what runs; none by default.
  class StepProbe {
   public:
    virtual ~StepProbe() = default;
    virtual void Enter(Component& component) = 0;
    virtual void Enter(System& system) = 0;
    virtual void Leave() = 0;
  };
  void SetStepProbe(StepProbe* probe) { probe_ = probe; }

  template <typename T, typename... Args> T& AddSystem(Args&&... args);
  template <typename T> T* GetSystem() const;

  // Callable from any thread: the task runs on the main thread at the start of the next frame.
  // Results of worker threads (network answers, database reads) come in this way.
  void Post(std::function<void()> task);

  void RequestQuit() { quitRequested_ = true; }
  // Tells every live component that the process ends; the app calls it once, after its last frame.
  void NotifyApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  int targetFrameRate = 60;

  // Lifecycle plumbing used by GameObject and SceneManager.
  void OnComponentAttached(GameObject& object, Component& component);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void DestroyAllInScene(const Scene* scene);
  void CallOnEnable(Component& component);
  void CallOnDisable(Component& component);

 private:
  void RunActivation(GameObject& object);
  void RunDeactivation(GameObject& object);
  void RunStarts();
  void RunPostedTasks();
  void FreeDestroyed();
  void DestroyNow(GameObject& object);
  void CollectForDestruction(GameObject& object, std::vector<GameObject*>& order);
  GameObject& CloneHierarchy(GameObject& original, Transform* parent, CloneContext& context);
  template <typename Callback> void ForEachLiveComponent(Callback callback);
  template <typename Callback> void ForEachSystem(Callback callback);
  // Live components matching the query, in creation order (only the first with firstOnly).
  std::vector<Component*> CollectOfType(TypeQueryId query, bool includeInactive, bool firstOnly) const;
  const std::vector<ComponentTypeId>& TypesMatching(TypeQueryId query) const;

  World* previousWorld_;
  TimeState time_;
  SceneManager scenes_{*this};
  RoutineRunner routines_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<GameObject*> objects_;        // creation order; owned, freed in FreeDestroyed
  std::vector<Component*> components_;      // creation order; null slots are compacted
  uint64_t nextAttachOrder_ = 0;
  // The same components by their own type, each list in creation order, and per query the types
  // present here that match it: the finds by type read these instead of every component.
  struct ComponentsOfType {
    bool listed = false;  // in typesPresent_
    std::vector<Component*> components;
  };
  std::vector<ComponentsOfType> componentsByType_;  // by type id
  std::vector<ComponentTypeId> typesPresent_;       // types that ever had a component here
  struct MatchingTypes {
    size_t typesSeen = 0;
    uint64_t matchCount = 0;
    bool built = false;
    std::vector<ComponentTypeId> types;
  };
  mutable std::vector<MatchingTypes> matchingTypes_;  // by query id
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double time;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  int constructionDepth_ = 0;
  std::vector<Ref<GameObject>> constructed_;
  uint64_t nextCreationOrder_ = 0;
  bool quitRequested_ = false;
  StepProbe* probe_ = nullptr;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Component* component : CollectOfType(ComponentTypes::QueryId<T>(), includeInactive, false)) {
    found.push_back(ComponentTypes::Cast<T>(*component));
  }
  return found;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  std::vector<Component*> found = CollectOfType(ComponentTypes::QueryId<T>(), includeInactive, true);
  return found.empty() ? nullptr : ComponentTypes::Cast<T>(*found.front());
}

template <typename T, typename... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *system;
  systems_.push_back(std::move(system));
  return added;
}

template <typename T>
T* World::GetSystem() const {
  for (const auto& system : systems_) {
    if (auto* match = dynamic_cast<T*>(system.get())) return match;
  }
  return nullptr;
}

}  // namespace qv
