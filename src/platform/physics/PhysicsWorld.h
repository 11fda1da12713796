#pragma once
// The collision and rigid-body world: bodies with shapes, layers and a collision matrix, queries,
// platform movers and character motors, trigger events. One Step advances movers, then motors,
// then rigid bodies, then collects trigger changes. Single-threaded and deterministic: the same
// calls in the same order give the same results.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class CharacterMotor;
class PlatformMover;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Bodies. Operations on a stale or invalid id do nothing and read as defaults. A new body takes
  // the smallest free id, so ids follow from the bodies alive, not from those that came and went.
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId body);
  bool IsAlive(BodyId body) const;
  void SetEnabled(BodyId body, bool enabled);  // a disabled body takes part in nothing
  bool IsEnabled(BodyId body) const;

  Vec3 Position(BodyId body) const;
  Quat Rotation(BodyId body) const;
  // A placement: whatever stands on the body stays where it is.
  void SetPose(BodyId body, Vec3 position, Quat rotation);
  // A motion: characters standing on the body ride along, and a kinematic body pushes with its speed.
  void Move(BodyId body, Vec3 position, Quat rotation);
  Bounds WorldBounds(BodyId body) const;
  // A new size or form (a shrinking platform): the body keeps its id, so riders stay carried.
  void SetShape(BodyId body, const ColliderShape& shape);

  BodyType Type(BodyId body) const;
  void SetType(BodyId body, BodyType type);
  int Layer(BodyId body) const;
  void SetLayer(BodyId body, int layer);
  bool IsTrigger(BodyId body) const;
  void SetTrigger(BodyId body, bool isTrigger);
  uintptr_t UserData(BodyId body) const;
  void SetUserData(BodyId body, uintptr_t userData);

  // Dynamic bodies.
  Vec3 LinearVelocity(BodyId body) const;
  void SetLinearVelocity(BodyId body, Vec3 velocity);
  Vec3 AngularVelocity(BodyId body) const;  // radians per second
  void SetAngularVelocity(BodyId body, Vec3 velocity);
  void AddForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  bool UsesGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool useGravity);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  // Puts every body back into a fresh broadphase, in id order: what the world does from here on
  // depends on the bodies in it alone, not on what the process simulated before (so a match
  // replays alike in a new process). Called as each scene has loaded.
  void Restack();

  const LayerMatrix& layers() const { return layers_; }
  void SetLayerCollision(int layerA, int layerB, bool collide);

  // Queries. Directions need not be normalised; hits are ordered nearest first.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::vector<BodyId> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::vector<BodyId> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask = kAllLayers,
                                 TriggerQuery triggers = TriggerQuery::Ignore) const;
  // Capsule between the centres of its two end spheres.
  std::vector<BodyId> OverlapCapsule(Vec3 point0, Vec3 point1, float radius, uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::optional<SweepHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Ignore) const;
  std::optional<SweepHit> CapsuleCast(Vec3 point0, Vec3 point1, float radius, Vec3 direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const;
  // The point of the body nearest to point; point itself when it lies inside.
  Vec3 ClosestPoint(BodyId body, Vec3 point) const;
  // Deepest penetration of a capsule (end-sphere centres, radius) into the given bodies, metres.
  float PenetrationDepth(Vec3 point0, Vec3 point1, float radius, const std::vector<BodyId>& bodies) const;

  void Step(float deltaTime);
  // Trigger overlaps that began or ended in the last Step, in a stable order.
  const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }

  // Internals shared with the motor and the movers of this folder.
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend class CharacterMotor;
  friend class PlatformMover;
  void AddMotor(CharacterMotor& motor);
  void RemoveMotor(CharacterMotor& motor);
  void AddMover(PlatformMover& mover);
  void RemoveMover(PlatformMover& mover);
  void CollectTriggerEvents();

  std::unique_ptr<Impl> impl_;
  LayerMatrix layers_;
  Vec3 gravity_{0, -9.81f, 0};
  std::vector<CharacterMotor*> motors_;
  std::vector<PlatformMover*> movers_;
  std::vector<std::pair<BodyId, BodyId>> triggerPairs_;  // sorted; trigger first
  std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace qv
