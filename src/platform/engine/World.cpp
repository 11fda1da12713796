/*
 * Runs the life of game objects and components, from creation through frame callbacks to release.
 * Creation either wakes components at once or, inside a ConstructionScope, holds them back until
 * the whole hierarchy stands. Step then starts waiting components, drives fixed and per-frame
 * callbacks and systems, and frees what was destroyed. Destroy merely queues; FreeDestroyed does
 * the teardown, so pointers in the shared lists stay valid while callbacks run. Flags on each
 * component (awoken, started, enable applied, destroy requested) keep the callbacks paired and in
 * order.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/engine/CloneContext.h"
#include "platform/log/Log.h"

namespace qv {

namespace {
// The most recently constructed world that is still alive. Each world remembers the one before it,
// so nested worlds must be destroyed in reverse order of construction.
World* currentWorld = nullptr;
}

World::World() : previousWorld_(currentWorld) { currentWorld = this; }

// Queuing the roots is enough, since collection takes their descendants along. Objects go before
// the systems, and the current world is restored last, so OnDisable and OnDestroy callbacks still
// find both.
World::~World() {
  for (GameObject* object : objects_) {
    if (!object->transform().parent()) Destroy(*object);
  }
  FreeDestroyed();
  systems_.clear();
  currentWorld = previousWorld_;
}

World& World::Current() { return *currentWorld; }
World* World::CurrentOrNull() { return currentWorld; }

// The object is allocated raw and owned through objects_ until FreeDestroyed deletes it. While a
// construction scope is open it is also marked, which makes OnComponentAttached and
// OnActiveChanged leave its callbacks for later.
GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto* object = new GameObject(*this, std::move(name));
  object->creationOrder_ = nextCreationOrder_++;
  object->scene_ = &scenes_.activeSceneForObjects();
  objects_.push_back(object);
  if (constructionDepth_ > 0) {
    object->constructing_ = true;
    constructed_.emplace_back(object);
  }
  if (parent) object->transform().SetParent(parent, false);
  return *object;
}

// The scope is declared first and therefore ends last: Awake runs when it closes, after every
// component is copied and context.Remap() is done. Remap has to follow the full clone because an
// early component may refer to an object copied later.
GameObject& World::Instantiate(GameObject& original, Transform* parent) {
  ConstructionScope scope(*this);
  CloneContext context;
  GameObject& copy = CloneHierarchy(original, parent, context);
  context.Remap();
  return copy;
}

GameObject& World::Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  ConstructionScope scope(*this);
  CloneContext context;
  GameObject& copy = CloneHierarchy(original, parent, context);
  // Set before the scope closes, so Awake already sees the requested placement.
  copy.transform().SetPositionAndRotation(position, rotation);
  context.Remap();
  return copy;
}

GameObject& World::CloneHierarchy(GameObject& original, Transform* parent, CloneContext& context) {
  GameObject& copy = CreateObject(original.name(), parent);
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().SetLocalRotation(original.transform().localRotation());
  copy.transform().SetLocalScale(original.transform().localScale());
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  // Written directly rather than through a setter, so no activation is triggered in the middle of
  // the copy.
  copy.activeSelf_ = original.activeSelf_;
  context.MapObject(&original, &copy);
  context.MapObject(&original.transform(), &copy.transform());
  for (const auto& component : original.components_) {
    // A component without a cloner is logged and left out; the rest of the object is still copied.
    if (!component->cloner_) {
      log::Error("Cannot copy a component of '", original.name(), "': its type cannot be copied");
      continue;
    }
    Component* cloned = component->cloner_(*component);
    context.MapObject(component.get(), cloned);
    // Takes ownership of the raw clone and passes the cloner on, so the copy can itself be copied.
    copy.AttachComponent(std::unique_ptr<Component>(cloned), component->cloner_);
  }
  for (Transform* child : std::vector<Transform*>(original.transform().children())) {
    CloneHierarchy(child->gameObject(), &copy.transform(), context);
  }
  return copy;
}

// Remembers how many exceptions were in flight on entry. The destructor compares against it, which
// works even when the scope is opened during stack unwinding.
World::ConstructionScope::ConstructionScope(World& world)
    : world_(world), unwinding_(std::uncaught_exceptions()) {
  ++world_.constructionDepth_;
}

// An inner scope just lowers the depth; the outermost one does the activation. It may throw
// because Awake runs from here.
World::ConstructionScope::~ConstructionScope() noexcept(false) {
  if (--world_.constructionDepth_ > 0) return;
  // Moved out first, so objects that Awake creates in scopes of its own are gathered in a fresh
  // list.
  std::vector<Ref<GameObject>> built = std::move(world_.constructed_);
  world_.constructed_.clear();
  // Construction failed with an exception, so the marks are cleared without waking half-built
  // objects.
  if (std::uncaught_exceptions() > unwinding_) {
    for (const Ref<GameObject>& ref : built) {
      if (ref) ref->constructing_ = false;
    }
    return;
  }
  // Finds the objects whose parent is not itself under construction, since RunActivation reaches
  // the others by recursion. For new objects A, A/B and C this gives A and C. It must happen
  // before the marks are cleared, as it reads them.
  std::vector<GameObject*> tops;
  for (const Ref<GameObject>& ref : built) {
    GameObject* object = ref.Get();
    if (!object) continue;
    Transform* parent = object->transform().parent();
    if (!parent || !parent->gameObject().constructing_) tops.push_back(object);
  }
  // All marks go before the first Awake, so a callback that adds a component or switches an object
  // in the new hierarchy takes effect at once.
  for (const Ref<GameObject>& ref : built) {
    if (ref) ref->constructing_ = false;
  }
  for (GameObject* top : tops) world_.RunActivation(*top);
}

// Registers the component in the world-wide list and in the list of its exact type, both in attach
// order, which CollectOfType relies on. Waking is left to RunActivation if the object is under
// construction or inactive.
void World::OnComponentAttached(GameObject& object, Component& component) {
  components_.push_back(&component);
  component.typeId_ = ComponentTypes::IdOf(component);
  component.attachOrder_ = nextAttachOrder_++;
  ComponentTypes::AnswerAll(component);
  if (component.typeId_ >= componentsByType_.size()) componentsByType_.resize(component.typeId_ + 1);
  ComponentsOfType& sameType = componentsByType_[component.typeId_];
  if (!sameType.listed) {
    sameType.listed = true;
    typesPresent_.push_back(component.typeId_);
  }
  sameType.components.push_back(&component);
  if (object.constructing_ || !object.activeInHierarchy()) return;
  // Set before Awake so that an activation triggered from inside it does not wake the component a
  // second time.
  component.awoken_ = true;
  pendingStarts_.push_back(&component);
  component.Awake();
  // Checked again because Awake may have disabled the component or deactivated its object.
  if (component.enabled_ && object.activeInHierarchy()) CallOnEnable(component);
}

// Compares the effective state, not the object's own switch: turning on a child of an inactive
// parent changes nothing and runs no callbacks.
void World::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  if (object.constructing_) return;
  bool active = object.activeInHierarchy();
  if (active == wasActiveInHierarchy) return;
  if (active) {
    RunActivation(object);
  } else {
    RunDeactivation(object);
  }
}

// Together with CallOnDisable keeps the two callbacks strictly alternating. The flag changes
// before the callback, so a nested call returns early.
void World::CallOnEnable(Component& component) {
  if (component.enableApplied_ || component.destroyRequested_) return;
  component.enableApplied_ = true;
  component.OnEnable();
}

void World::CallOnDisable(Component& component) {
  if (!component.enableApplied_) return;
  component.enableApplied_ = false;
  component.OnDisable();
}

// Wakes and enables components in order, then descends. Activity is tested after each callback,
// because a component may switch its own object off, and the remaining ones must then stay asleep.
void World::RunActivation(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyRequested_) return;
  // Indexed because Awake may append components and move the array. One added that way was already
  // woken on attachment, so the loop finds awoken_ set.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!component.awoken_) {
      component.awoken_ = true;
      pendingStarts_.push_back(&component);
      component.Awake();
      if (!object.activeInHierarchy()) return;
    }
    if (component.enabled_) CallOnEnable(component);
    if (!object.activeInHierarchy()) return;
  }
  // Iterates a copy of the child list, since callbacks may reparent objects.
  for (Transform* child : std::vector<Transform*>(object.transform().children())) {
    if (child->gameObject().activeSelf_) RunActivation(child->gameObject());
  }
}

void World::RunDeactivation(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    CallOnDisable(component);
    routines_.StopAll(component);
  }
  for (Transform* child : std::vector<Transform*>(object.transform().children())) {
    if (child->gameObject().activeSelf_) RunDeactivation(child->gameObject());
  }
}

// A delay counts in game time, so it follows the time scale. The entry holds a Ref, so an object
// freed earlier by other means is simply dropped. An immediate request marks the object, which
// keeps it from being queued twice.
void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delaySeconds});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  componentDestroyQueue_.push_back(&component);
}

// Moves the root to the kept-alive scene, which takes it out of reach of DestroyAllInScene for the
// scene it came from.
void World::DontDestroyOnLoad(GameObject& root) {
  if (root.transform().parent()) {
    log::Warning("Only root objects can be kept across scene loads: '", root.name(), "'");
    return;
  }
  root.scene_ = &scenes_.keptAliveScene();
}

void World::DestroyAllInScene(const Scene* scene) {
  for (GameObject* object : objects_) {
    // The scene of the root decides; children go with it whatever their own scene_ says.
    if (!object->transform().parent() && object->scene_ == scene) Destroy(*object);
  }
  FreeDestroyed();
}

// Lists the parent before its children and marks each one, which also stops RunActivation from
// waking them.
void World::CollectForDestruction(GameObject& object, std::vector<GameObject*>& order) {
  order.push_back(&object);
  object.destroyRequested_ = true;
  for (Transform* child : object.transform().children()) CollectForDestruction(child->gameObject(), order);
}

// Order matters: callbacks first, then removal from the lists, then unlinking from surviving
// parents, and deletion last. The loop repeats because OnDisable and OnDestroy may queue further
// destruction.
void World::FreeDestroyed() {
  for (auto& delayed : delayedDestroys_) {
    if (delayed.object && delayed.time <= time_.time + 1e-5) Destroy(*delayed.object);
  }
  // Uses the same time limit as the loop above, so exactly the entries that were just queued, or
  // whose object is gone, are removed.
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !d.object || d.time <= time_.time + 1e-5; });

  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* component : components) {
      if (component->destroyRequested_) continue;
      CallOnDisable(*component);
      routines_.StopAll(*component);
      // A component that was not woken gets no OnDestroy either.
      if (component->awoken_) component->OnDestroy();
      component->destroyRequested_ = true;
    }

    // Taken out of the member so that requests made by the callbacks below land in the next round.
    std::vector<GameObject*> queued = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> order;
    std::unordered_set<GameObject*> collected;
    for (GameObject* top : queued) {
      if (collected.count(top)) continue;
      std::vector<GameObject*> subtree;
      CollectForDestruction(*top, subtree);
      if (top->activeInHierarchy()) RunDeactivation(*top);
      for (GameObject* object : subtree) {
        // Objects can be reached twice. With child B queued before its parent A, B is handled
        // first and then skipped inside A's subtree, so it is deleted once.
        if (!collected.insert(object).second) continue;
        order.push_back(object);
        for (auto& component : object->components_) {
          routines_.StopAll(*component);
          if (component->awoken_ && !component->destroyRequested_) component->OnDestroy();
          component->destroyRequested_ = true;
        }
      }
    }

    std::vector<ComponentTypeId> typesLosing;
    std::erase_if(components_, [&](Component* c) {
      if (c->destroyRequested_) typesLosing.push_back(c->typeId_);
      return c->destroyRequested_;
    });
    // Reduces the ids to one each, for example 4, 2, 4 to 2, 4, so each type's list is filtered a
    // single time.
    std::sort(typesLosing.begin(), typesLosing.end());
    typesLosing.erase(std::unique(typesLosing.begin(), typesLosing.end()), typesLosing.end());
    for (ComponentTypeId type : typesLosing) {
      std::erase_if(componentsByType_[type].components, [](Component* c) { return c->destroyRequested_; });
    }
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyRequested_; });
    std::erase_if(objects_, [&](GameObject* o) { return collected.count(o) > 0; });
    for (Component* component : components) {
      auto& list = component->owner_->components_;
      // The object is about to be deleted along with its components, so there is nothing to remove
      // individually.
      if (collected.count(component->owner_)) continue;
      std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    }
    // A separate pass before deletion: a parent precedes its children in this order, so deleting
    // here would make a child read a freed parent. Parents that are going away too need no
    // unlinking.
    for (GameObject* object : order) {
      Transform* parent = object->transform().parent();
      if (parent && !collected.count(&parent->gameObject())) {
        std::erase(parent->children_, &object->transform());
      }
    }
    for (GameObject* object : order) delete object;
  }
}

// The lock lets other threads hand work to the thread that steps the world.
void World::Post(std::function<void()> task) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

void World::RunPostedTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(postedMutex_);
    // Swapping under the lock and running outside it lets a task call Post without deadlock; such
    // a task waits for the next call.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();
}

// Calls Start once per component, when it is first found enabled; disabled ones stay queued. The
// index loop also picks up components that a Start attaches, so they start in the same pass.
void World::RunStarts() {
  std::vector<Component*> waiting;
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* component = pendingStarts_[i];
    if (component->destroyRequested_ || component->started_) continue;
    if (!component->enableApplied_) {
      waiting.push_back(component);
      continue;
    }
    component->started_ = true;
    component->Start();
  }
  pendingStarts_ = std::move(waiting);
}

template <typename Callback>
void World::ForEachLiveComponent(Callback callback) {
  // The count is fixed on entry, so components attached by a callback are not visited in this
  // pass.
  for (size_t i = 0, count = components_.size(); i < count; ++i) {
    Component* component = components_[i];
    if (!component->started_ || !component->enableApplied_ || component->destroyRequested_) continue;
    if (probe_) {
      probe_->Enter(*component);
      callback(*component);
      probe_->Leave();
    } else {
      callback(*component);
    }
  }
}

template <typename Callback>
void World::ForEachSystem(Callback callback) {
  for (auto& system : systems_) {
    if (probe_) {
      probe_->Enter(*system);
      callback(*system);
      probe_->Leave();
    } else {
      callback(*system);
    }
  }
}

void World::NotifyApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void World::Step(float realDeltaSeconds) {
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.realTime += realDeltaSeconds;
  // The real frame length is capped before scaling. With the default limits a one-second stall
  // gives a third of a second of game time, while realTime still advances by the full second.
  float scaled = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  ++time_.frameCount;

  RunPostedTasks();
  RunStarts();
  time_.fixedAccumulator += scaled;
  const float step = time_.fixedDeltaTime;
  // Spends game time in whole steps and carries the rest over: 0.05 s at a step of 0.02 runs two
  // and leaves 0.01. The small tolerance keeps rounding from delaying a step that is due.
  while (time_.fixedAccumulator >= step - 1e-6f) {
    time_.fixedAccumulator -= step;
    time_.inFixedStep = true;
    // Fixed callbacks see the step as their delta; the frame's value is restored after each step.
    time_.deltaTime = step;
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([step](System& system) { system.FixedStep(step); });
    time_.fixedTime += step;
    time_.inFixedStep = false;
    time_.deltaTime = scaled;
  }
  // Catches components created during the fixed steps, so they get Start before this frame's
  // updates.
  RunStarts();
  ForEachLiveComponent([](Component& c) { c.Update(); });
  routines_.ResumeDue(time_);
  ForEachSystem([this](System& system) { system.Frame(time_); });
  ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
  FreeDestroyed();
  scenes_.ActivatePending();
  FreeDestroyed();  // duplicates that a new scene brought are gone before its first frame
  // Runs after ActivatePending, so a load prepared here can be activated at the end of the next
  // frame at the earliest.
  scenes_.PrepareRequested();
  ForEachSystem([](System& system) { system.Render(); });
}

// Caches, per query, the types that match it. The list is rebuilt when a new type has appeared or
// the query's match count has moved. The reference points into the cache, so use it before another
// query can resize that.
const std::vector<ComponentTypeId>& World::TypesMatching(TypeQueryId query) const {
  if (query >= matchingTypes_.size()) matchingTypes_.resize(query + 1);
  MatchingTypes& cache = matchingTypes_[query];
  if (cache.built && cache.typesSeen == typesPresent_.size() && cache.matchCount == ComponentTypes::MatchCount(query)) {
    return cache.types;
  }
  cache.types.clear();
  for (ComponentTypeId type : typesPresent_) {
    ComponentTypes::Answer answer = ComponentTypes::Known(query, type);
    // A type with no component left and no answer yet gets one when its next component comes.
    const std::vector<Component*>& components = componentsByType_[type].components;
    if (answer == ComponentTypes::Answer::Unknown && !components.empty()) {
      // One component stands in for its whole type, since the answer depends on the type alone.
      answer = ComponentTypes::Resolve(query, *components.front()) ? ComponentTypes::Answer::Yes
                                                                   : ComponentTypes::Answer::No;
    }
    if (answer == ComponentTypes::Answer::Yes) cache.types.push_back(type);
  }
  cache.built = true;
  cache.typesSeen = typesPresent_.size();
  cache.matchCount = ComponentTypes::MatchCount(query);
  return cache.types;
}

// Gathers components of the matching types in attach order. With firstOnly it takes the first
// eligible one of each type, which is that type's earliest, and keeps the earliest of those.
std::vector<Component*> World::CollectOfType(TypeQueryId query, bool includeInactive, bool firstOnly) const {
  std::vector<Component*> found;
  auto counts = [includeInactive](const Component* c) {
    return !c->destroyRequested_ && (includeInactive || c->isActiveAndEnabled());
  };
  int typesFound = 0;
  for (ComponentTypeId type : TypesMatching(query)) {
    const size_t before = found.size();
    for (Component* component : componentsByType_[type].components) {
      if (!counts(component)) continue;
      if (firstOnly) {
        if (found.empty()) {
          found.push_back(component);
        } else if (component->attachOrder_ < found.front()->attachOrder_) {
          found.front() = component;
        }
        break;
      }
      found.push_back(component);
    }
    if (found.size() > before) ++typesFound;
  }
  // Each type's list is already in attach order, so sorting is needed just when several are
  // joined: 3, 9 and 5 become 3, 5, 9.
  if (typesFound > 1 && !firstOnly) {
    std::sort(found.begin(), found.end(),
              [](const Component* a, const Component* b) { return a->attachOrder_ < b->attachOrder_; });
  }
  return found;
}

// Scans in creation order, so among equal names the oldest active object wins. Returns null when
// there is none.
GameObject* World::Find(const std::string& name) const {
  for (GameObject* object : objects_) {
    if (!object->destroyRequested_ && object->name() == name && object->activeInHierarchy()) return object;
  }
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (GameObject* object : objects_) {
    if (!object->destroyRequested_ && object->tag_ == tag && object->activeInHierarchy()) return object;
  }
  return nullptr;
}

// Results are in creation order; the list is empty when nothing active carries the tag.
std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (GameObject* object : objects_) {
    if (!object->destroyRequested_ && object->tag_ == tag && object->activeInHierarchy()) found.push_back(object);
  }
  return found;
}

}  // namespace qv
