/*
 * Works out an object's active state and scene by walking up its parents on each call, so children
 * hold no cached copy to refresh. Changes of flag, parent or components are passed on to the
 * World.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace qv {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this) {
  SetName(std::move(name));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  world_->OnActiveChanged(*this, wasActive);
}

Scene* GameObject::scene() const { return transform_.parent() ? transform_.parent()->gameObject().scene() : scene_; }

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component& attached = *component;
  attached.owner_ = this;
  attached.cloner_ = cloner;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(*this, attached);
}

// With roots A and B of one scene and a child of A listed between them, B gets 1.
int GameObject::RootIndex() const {
  int index = 0;
  for (const GameObject* object : world_->objects()) {
    if (object == this) return index;
    if (!object->transform().parent() && object->scene_ == scene_) ++index;
  }
  return index;
}

// Runs once the transform has its new parent, so the old active state is rebuilt from
// previousParent. An object that becomes a root takes its former root's scene, as its own scene_
// was ignored until then.
void GameObject::OnParentChanged(Transform* previousParent) {
  bool wasActive = activeSelf_ && (!previousParent || previousParent->gameObject().activeInHierarchy());
  if (!transform_.parent() && previousParent) scene_ = previousParent->gameObject().scene();
  world_->OnActiveChanged(*this, wasActive);
}

}  // namespace qv
