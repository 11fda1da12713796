/*
 * Holds an object's state and its components, and finds components by type. AddComponent builds
 * one and passes it to AttachComponent together with a function that can copy it. Lookups go
 * through components_ in order, down the Transform's children or up its parents, and skip
 * components whose destruction has been requested. The template bodies sit below the class, and
 * Component::GetComponent comes last because it needs the complete GameObject.
 */
#pragma once
// An object in the world: name, tag, layer, active flag, a Transform and ordered components.
// Created and destroyed through the World.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace qv {

struct Scene;
class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // The scene of the root object; null for objects kept alive across loads.
  Scene* scene() const;
  bool IsDestroyRequested() const { return destroyRequested_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;
  // Unfiltered: unlike the lookups, this still shows components waiting to be destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  int RootIndex() const;  // order among the roots of its scene
  void OnParentChanged(Transform* previousParent);

 private:
  friend class World;
  // Takes ownership of the component; the cloner is null when its type cannot be copied.
  void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
  template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

  World* world_;
  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool constructing_ = false;  // created inside an open construction scope
  Scene* scene_ = nullptr;  // meaningful on roots
  uint64_t creationOrder_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below, which leaves the unique_ptr empty but does not move the component
  // itself.
  T& added = *component;
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    // The cast holds only for a component whose real type is T, so a cloner must stay paired with
    // the component it was made for.
    cloner = [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); };
  }
  AttachComponent(std::move(component), cloner);
  return added;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroyRequested_) continue;
    if (T* found = ComponentTypes::Cast<T>(*component)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->destroyRequested_) continue;
    if (T* match = ComponentTypes::Cast<T>(*component)) found.push_back(match);
  }
  return found;
}

// Goes depth first: an object's own components come before those of its children, and one child's
// subtree is finished before the next child starts.
template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  // An inactive object ends the search for its whole subtree, and at the starting object that
  // means nothing is found.
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& component : components_) {
    if (component->destroyRequested_) continue;
    if (T* match = ComponentTypes::Cast<T>(*component)) {
      found.push_back(match);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_.children()) {
    child->gameObject().CollectInChildren(found, includeInactive, firstOnly);
    // The return above leaves only one level of the recursion, so each level tests again. If the
    // first child has a match, its siblings are never visited.
    if (firstOnly && !found.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  // With firstOnly set, the vector ends up with one entry at most.
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, so its own component wins over a parent's. Active flags are not looked
  // at.
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().template GetComponent<T>()) return found;
  }
  return nullptr;
}

// Needs owner_ to be set. AddComponent constructs the component before attaching it, so a
// component's constructor is too early for this call.
template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace qv
