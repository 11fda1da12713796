#pragma once
// Bullet side of PhysicsWorld. Internal to this folder: nothing outside src/platform/physics
// includes it, so game code never sees Bullet.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace qv {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

struct BodyRecord {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btRigidBody> object;
  BodyType type = BodyType::Static;
  int layer = 0;
  bool trigger = false;
  bool enabled = true;
  bool alive = false;
  bool useGravity = true;
  float mass = 1.f;
  uintptr_t userData = 0;
  uint32_t generation = 0;
  PlatformMover* mover = nullptr;
  bool character = false;  // a character motor's capsule
  // Counts placements (SetPose), so a rider can tell a platform's jump from its motion.
  uint32_t placements = 0;
};

// Keeps pairs the rigid-body solver or the trigger events need; the motor runs its own queries.
class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter(const std::vector<BodyRecord>& bodies, const LayerMatrix& layers) : bodies_(bodies), layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const std::vector<BodyRecord>& bodies_;
  const LayerMatrix& layers_;
};

struct PhysicsWorld::Impl {
  explicit Impl(const LayerMatrix& layers);
  ~Impl();

  BodyRecord* Find(BodyId body);
  const BodyRecord* Find(BodyId body) const;
  BodyId IdOf(const btCollisionObject* object) const;
  void AddToWorld(BodyRecord& record);
  void RemoveFromWorld(BodyRecord& record);
  void ApplyType(BodyRecord& record);
  // A motion, unlike a placement: the solver sees a kinematic body's velocity, and what stands on
  // the body rides along.
  void Move(BodyRecord& record, Vec3 position, Quat rotation);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<BodyRecord> bodies;
  std::vector<uint32_t> freeSlots;
  PairFilter pairFilter;
};

}  // namespace qv
