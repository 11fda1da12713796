#pragma once
// Platform mover component: the object's collider becomes kinematic and is moved each physics
// step, before the characters, by its controller; characters standing on it ride along.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PlatformMover.h"

namespace qv {

class PhysicsMover : public Component {
 public:
  PhysicsMover() = default;
  PhysicsMover(const PhysicsMover& other) : Component(other) {}

  void SetController(MoverController* controller);
  MoverController* controller() const { return controller_; }
  Vec3 position() const;
  Quat rotation() const;
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  PlatformMover* mover() const { return mover_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Bind();  // follows the collider's current body

  MoverController* controller_ = nullptr;
  std::unique_ptr<PlatformMover> mover_;
};

}  // namespace qv
