#pragma once
// Base of the long-lived services: the first instance becomes Instance() and survives scene
// loads; a later copy (brought by another scene or loader) destroys its own object.
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace qv {

template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override {
    if (T* existing = instance_.Get(); existing && existing != this) {
      world().Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    Initial();
    world().DontDestroyOnLoad(transform().root().gameObject());
  }

  // First-creation work of the service.
  virtual void Initial() {}

 private:
  static inline Ref<T> instance_;
};

}  // namespace qv
