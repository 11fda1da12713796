#pragma once
// The physics of a World: each 0.02 s step it writes moved transforms into their bodies, steps
// movers, motors and rigid bodies, writes the results back to the transforms and sends trigger
// enter and exit to the components of both objects. Between steps it shows motors and movers at
// their interpolated poses.
#include <set>
#include <tuple>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv {

class Collider;
class MotorDriver;
class PhysicsMover;
class World;

class PhysicsSystem : public System {
 public:
  // The world's physics, added on first use.
  static PhysicsSystem& Of(World& world);
  static PhysicsSystem& Current();

  PhysicsWorld& physics() { return physics_; }
  Collider* ColliderOf(BodyId body) const;

  void FixedStep(float stepSeconds) override;
  void Frame(const TimeState& time) override;

 private:
  friend class Collider;
  friend class MotorDriver;
  friend class PhysicsMover;
  void Register(Collider& collider) {
    colliders_.push_back(&collider);
    uncheckedColliders_ = true;
  }
  void Unregister(Collider& collider);
  void Register(MotorDriver& motor) { motors_.push_back(&motor); }
  void Unregister(MotorDriver& motor);
  void Register(PhysicsMover& mover) { movers_.push_back(&mover); }
  void Unregister(PhysicsMover& mover);
  void SyncBodiesFromTransforms();
  void SyncTransformsFromBodies();
  void DispatchTriggers();
  // Warns about dynamic bodies that start stacked at one point: they push each other apart for a
  // long time and slow every step (a content mistake, such as a copy pasted many times in place).
  void WarnAboutStackedBodies();

  PhysicsWorld physics_;
  Object sceneListener_;
  std::vector<Collider*> colliders_;  // enabled ones, in enable order
  std::vector<MotorDriver*> motors_;
  std::vector<PhysicsMover*> movers_;
  bool uncheckedColliders_ = false;
  using Place = std::tuple<int, int, int>;  // a few centimetres of space
  std::set<Place> warnedPlaces_;
};

}  // namespace qv
