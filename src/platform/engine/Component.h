#pragma once
// Behaviour attached to a GameObject. The world calls the lifecycle steps in the documented order
// (see README, "Frame order"); a component never calls its own.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enableApplied_; }
  // Its own type's id in ComponentTypes, given when it is attached.
  uint32_t typeId() const { return typeId_; }

  template <typename T> T* GetComponent() const;

  // Starts a timed sequence owned by this component: it runs at once up to its first wait and
  // ends when the object is deactivated or destroyed, or when stopped.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Physics reports, sent to components of both objects.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The process is about to end (the window closed, Escape, the run's end): last chance to save.
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  using Cloner = Component* (*)(const Component&);

  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  uint32_t typeId_ = 0;
  uint64_t attachOrder_ = 0;  // creation order across the world
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableApplied_ = false;  // OnEnable ran and OnDisable has not
  bool destroyRequested_ = false;
};

}  // namespace qv
