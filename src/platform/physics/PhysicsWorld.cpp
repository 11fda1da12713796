/*
 * Runs rigid bodies, shape queries and trigger detection on top of Bullet. Bodies live in reusable
 * slots, and a handle pairs the slot index with a generation, so a handle to an earlier occupant
 * is refused. Each Bullet body carries its slot index as user index, which is the way back from
 * Bullet's callbacks to the record with layer, type and trigger flag. Changes that Bullet takes
 * into account when a body is added follow one order: remove, edit the record, ApplyType, add
 * again. A step runs movers, motors and then Bullet, and finally compares the touching trigger
 * pairs with the previous step's to produce events.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/log/Log.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PlatformMover.h"

namespace qv {

namespace {

// Bullet pads a convex hull by its margin; this is smaller than the library's default of 0.04, so
// hulls rest closer to what they touch.
constexpr float kHullMargin = 0.01f;

// Sizes are raised to at least a millimetre so that zero or negative input still gives a usable
// shape. For a triangle mesh the vertices and indices are stored in the record, because Bullet
// refers to them without copying: they must outlive the shape and must not be resized while it is
// in use.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, BodyRecord& record) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(glm::max(shape.halfExtents, Vec3(0.001f))));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, 0.001f));
    case ColliderShape::Kind::Capsule: {
      float radius = std::max(shape.radius, 0.001f);
      // Bullet measures a capsule between the centres of its caps, while height here includes the
      // caps: height 2 with radius 0.5 passes 1. A height below the diameter passes 0, which is a
      // sphere.
      return std::make_unique<btCapsuleShape>(radius, std::max(shape.height - 2.f * radius, 0.f));
    }
    case ColliderShape::Kind::Cylinder:
      return std::make_unique<btCylinderShape>(ToBt(glm::max(shape.halfExtents, Vec3(0.001f))));
    case ColliderShape::Kind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // False postpones the bounding box, which is then computed once after the last point instead
      // of after each one.
      for (Vec3 point : shape.points) hull->addPoint(ToBt(point), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      return hull;
    }
    case ColliderShape::Kind::TriangleMesh: {
      for (Vec3 vertex : shape.points)
        record.meshVertices.insert(record.meshVertices.end(), {vertex.x, vertex.y, vertex.z});
      // Integer division drops an incomplete last triangle: 8 indices give 2 triangles, and 6
      // indices are read.
      size_t triangleCount = shape.triangles.size() / 3;
      for (size_t i = 0; i < triangleCount * 3; ++i) {
        uint32_t index = shape.triangles[i];
        // An index past the vertices becomes 0, so Bullet does not read outside the array and the
        // triangle count stays the same.
        record.meshIndices.push_back(index < shape.points.size() ? static_cast<int>(index) : 0);
      }
      // This path leaves meshInterface null, so ApplyType treats the body as an ordinary convex
      // one that may be dynamic.
      if (triangleCount == 0 || shape.points.empty()) {
        log::Warning("physics: empty triangle mesh replaced by a point");
        return std::make_unique<btSphereShape>(0.001f);
      }
      btIndexedMesh mesh;
      mesh.m_numTriangles = static_cast<int>(triangleCount);
      // The addresses are taken after both arrays are filled; further growth could move their
      // storage and leave Bullet with dangling pointers.
      mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(record.meshIndices.data());
      mesh.m_triangleIndexStride = 3 * sizeof(int);
      mesh.m_numVertices = static_cast<int>(shape.points.size());
      mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(record.meshVertices.data());
      mesh.m_vertexStride = 3 * sizeof(btScalar);
      record.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
      record.meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
      return std::make_unique<btBvhTriangleMeshShape>(record.meshInterface.get(), true);
    }
  }
  // Reached for a kind that no case above handles.
  return std::make_unique<btSphereShape>(0.5f);
}

// The range test must come before the shift, because shifting a 32-bit value by a negative amount
// or by 32 and more is undefined. Layer 3 passes a mask of 8 and fails a mask of 4.
bool LayerInMask(int layer, uint32_t mask) { return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u); }

// Shared filter of the public queries: layer mask and trigger choice.
struct QueryFilter {
  const std::vector<BodyRecord>* bodies;
  uint32_t layerMask;
  TriggerQuery triggers;

  bool Accepts(const btCollisionObject* object) const {
    int index = object->getUserIndex();
    // Bullet's default user index is -1, so an object that does not belong to a slot is turned
    // away before the array is read.
    if (index < 0 || index >= static_cast<int>(bodies->size())) return false;
    const BodyRecord& record = (*bodies)[index];
    if (record.trigger && triggers == TriggerQuery::Ignore) return false;
    return LayerInMask(record.layer, layerMask);
  }
};

// The override replaces Bullet's own group and mask test. Rejected bodies are left out before the
// exact ray test, so an ignored trigger cannot hide a solid body behind it.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestRayResultCallback(from, to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, QueryFilter filter)
      : AllHitsRayResultCallback(from, to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestConvexResultCallback(from, to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

// Bullet reports contact points, not bodies, so one body can arrive several times; the search in
// found keeps one entry for each.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const PhysicsWorld::Impl& impl, QueryFilter filter, const btCollisionObject* probe)
      : impl(impl), filter(filter), probe(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet may pass the pair in either order, so the probe is recognised by address and the
    // other object is taken.
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    BodyId id = impl.IdOf(other);
    if (id.IsValid() && std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
    return 0;
  }
  const PhysicsWorld::Impl& impl;
  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<BodyId> found;
};

// Nearest contact (most negative distance) between a probe and one body.
struct NearestContact : btCollisionWorld::ContactResultCallback {
  // The threshold is how far apart the two objects may be and still give a contact. ClosestPoint
  // passes the largest float to reach distant bodies; PenetrationDepth passes 0 because it wants
  // overlaps.
  explicit NearestContact(const btCollisionObject* probe, float threshold) : probe(probe) {
    m_closestDistanceThreshold = threshold;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float distance = point.getDistance();
    if (!found || distance < bestDistance) {
      found = true;
      bestDistance = distance;
      bool probeIsA = a->getCollisionObject() == probe;
      // Each contact has a point on both surfaces; which one lies on the body depends on the side
      // on which Bullet put the probe.
      pointOnOther = ToVec(probeIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
    }
    return 0;
  }
  const btCollisionObject* probe;
  bool found = false;
  float bestDistance = 0;
  Vec3 pointOnOther{0};
};

std::vector<BodyId> Overlap(const PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose,
                            uint32_t layerMask, TriggerQuery triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector collector(impl, QueryFilter{&impl.bodies, layerMask, triggers}, &probe);
  // Bullet's contactTest is not const, hence the cast. The probe is a local object that is not
  // added to the world.
  const_cast<btDiscreteDynamicsWorld&>(impl.world).contactTest(&probe, collector);
  // Sorting by handle makes the result independent of the order in which Bullet walks its tree.
  std::sort(collector.found.begin(), collector.found.end());
  return collector.found;
}

// Bullet's capsule stands along the y axis, so this turns up onto the line between the points.
// Points closer than a micrometre (1e-12 squared) give no reliable direction, and a capsule that
// short is practically a sphere, so identity will do.
Quat CapsuleRotation(Vec3 point0, Vec3 point1) {
  Vec3 axisDirection = point1 - point0;
  if (SqrMagnitude(axisDirection) < 1e-12f) return kIdentity;
  return FromToRotation(axis::up, Normalized(axisDirection));
}

}  // namespace

// Decides which pairs Bullet tracks at all. Layers have the first say. A pair with a trigger needs
// one body that is not static, so a kinematic body entering a static trigger is noticed; a solid
// pair needs a dynamic body, since two bodies that cannot be pushed have nothing to resolve.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  int index0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex();
  int index1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex();
  if (index0 < 0 || index1 < 0) return false;
  const BodyRecord& a = bodies_[index0];
  const BodyRecord& b = bodies_[index1];
  if (!layers_.Collide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.type != BodyType::Static || b.type != BodyType::Static;
  return a.type == BodyType::Dynamic || b.type == BodyType::Dynamic;
}

// The filter has to be in place before the first body is added, because pairs are filtered when
// they are formed.
PhysicsWorld::Impl::Impl(const LayerMatrix& layers) : pairFilter(bodies, layers) {
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  broadphase.setVelocityPrediction(1.f);
}

// Takes the bodies out of Bullet's world while both still exist, so the world does not hold
// pointers to freed bodies, whatever the order in which members are destroyed.
PhysicsWorld::Impl::~Impl() {
  for (BodyRecord& record : bodies) {
    if (record.alive) RemoveFromWorld(record);
  }
}

// Null covers an index out of range (as in a default handle), an empty slot and an older
// generation: once slot 4 is reused, {4, 1} fails against generation 2. The pointer leads into the
// slot array, so do not keep it across CreateBody, which may grow the array.
BodyRecord* PhysicsWorld::Impl::Find(BodyId body) {
  if (body.index >= bodies.size()) return nullptr;
  BodyRecord& record = bodies[body.index];
  return record.alive && record.generation == body.generation ? &record : nullptr;
}

const BodyRecord* PhysicsWorld::Impl::Find(BodyId body) const { return const_cast<Impl*>(this)->Find(body); }

// Pairs the slot with its current generation, so the object must still be the slot's live body.
BodyId PhysicsWorld::Impl::IdOf(const btCollisionObject* object) const {
  int index = object->getUserIndex();
  if (index < 0 || index >= static_cast<int>(bodies.size())) return {};
  return BodyId{static_cast<uint32_t>(index), bodies[index].generation};
}

// Does nothing for a disabled body, so setters can remove and add again without bringing a
// disabled body back.
void PhysicsWorld::Impl::AddToWorld(BodyRecord& record) {
  if (!record.enabled || record.object->isInWorld()) return;
  world.addRigidBody(record.object.get());
  // The flag set in ApplyType stops Bullet from assigning world gravity on adding, but a value
  // given earlier would remain, so it is zeroed.
  if (record.type == BodyType::Dynamic && !record.useGravity) record.object->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& record) {
  if (record.object->isInWorld()) world.removeRigidBody(record.object.get());
}

// Derives mass, inertia, flags and activation from the record, so it must run after a change to
// one of its inputs. The type bits are cleared first, otherwise a former static body would keep
// its static flag. Bullet sorts bodies by these flags when they are added, which is why callers
// that may switch between moving and fixed take the body out first.
void PhysicsWorld::Impl::ApplyType(BodyRecord& record) {
  btRigidBody& body = *record.object;
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
  bool dynamic = record.type == BodyType::Dynamic && !record.meshInterface;
  if (record.type == BodyType::Dynamic && record.meshInterface) {
    log::Warning("physics: a triangle mesh cannot be dynamic; it stays kinematic");
  }
  btVector3 inertia(0, 0, 0);
  if (dynamic) {
    record.shape->calculateLocalInertia(record.mass, inertia);
    body.setMassProps(record.mass, inertia);
  } else {
    // Mass 0 means an immovable body to Bullet. The velocities are cleared so that speed left from
    // a dynamic phase does not leak into contacts.
    body.setMassProps(0, inertia);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    flags |=
        record.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  // Bullet still records contacts of such a body but does not push anything apart;
  // CollectTriggerEvents reads those contacts.
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Written after setMassProps, which itself sets or clears the static flag according to the mass.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  int gravityFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!record.useGravity) gravityFlags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(gravityFlags);
  // Sleeping bodies would freeze trigger reports; the worlds here hold few dynamic bodies.
  body.forceActivationState(record.type == BodyType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

// A kinematic body keeps its old interpolation pose, so Bullet sees the distance travelled: 0.1 m
// in a 0.02 s step becomes 5 m/s, which contacts pass on. The bounding box is refreshed at once so
// that queries made before the next step find the body in its new place.
void PhysicsWorld::Impl::Move(BodyRecord& record, Vec3 position, Quat rotation) {
  btTransform pose = ToBt(position, rotation);
  record.object->setWorldTransform(pose);
  // Bullet takes a kinematic body's speed from its pose at the last step; nothing else's.
  if (record.type != BodyType::Kinematic) record.object->setInterpolationWorldTransform(pose);
  if (record.object->isInWorld()) world.updateSingleAabb(record.object.get());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(layers_)) { impl_->world.setGravity(ToBt(gravity_)); }

// Defaulted here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();  // the smallest: the list runs from largest to smallest
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  BodyRecord& record = impl_->bodies[index];
  // The generation is read before the record is reset and then raised by one, which makes handles
  // to the slot's earlier body stale.
  uint32_t generation = record.generation + 1;
  record = BodyRecord{};
  record.generation = generation;
  record.alive = true;
  record.type = desc.type;
  record.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
  record.trigger = desc.isTrigger;
  record.useGravity = desc.useGravity;
  // A floor above zero, since a dynamic body with mass 0 would count as immovable in Bullet.
  record.mass = std::max(desc.mass, 1e-4f);
  record.userData = desc.userData;
  // Must follow the reset of the record, because for a mesh MakeShape also fills the record's
  // buffers.
  record.shape = MakeShape(desc.shape, record);
  // Mass 0 is a placeholder until ApplyType sets the real mass and inertia. There is no motion
  // state, so poses are read from and written to the body itself.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.shape.get());
  info.m_startWorldTransform = ToBt(desc.position, desc.rotation);
  info.m_linearDamping = Clamp01(desc.linearDamping);
  info.m_angularDamping = Clamp01(desc.angularDamping);
  info.m_friction = desc.friction;
  info.m_rollingFriction = desc.rollingFriction;
  info.m_restitution = desc.restitution;
  record.object = std::make_unique<btRigidBody>(info);
  // Must precede AddToWorld: PairFilter reads the index while pairs form and rejects a negative
  // one.
  record.object->setUserIndex(static_cast<int>(index));
  impl_->ApplyType(record);
  impl_->AddToWorld(record);
  return BodyId{index, generation};
}

void PhysicsWorld::DestroyBody(BodyId body) {
  BodyRecord* record = impl_->Find(body);
  if (!record) return;
  // Has to come before the reset below, which frees the rigid body Bullet would still point to.
  impl_->RemoveFromWorld(*record);
  uint32_t generation = record->generation;
  *record = BodyRecord{};
  record->generation = generation;
  std::vector<uint32_t>& free = impl_->freeSlots;
  // Keeps the list descending: freeing 5 with {7, 2} in it gives {7, 5, 2}, and CreateBody takes 2
  // from the back.
  free.insert(std::lower_bound(free.begin(), free.end(), body.index, std::greater<>()), body.index);
  // The pairs are forgotten, not ended, so no Exit event follows for the partner of a destroyed
  // body.
  std::erase_if(triggerPairs_, [&](const auto& pair) { return pair.first == body || pair.second == body; });
}

void PhysicsWorld::SetShape(BodyId body, const ColliderShape& shape) {
  BodyRecord* record = impl_->Find(body);
  if (!record) return;
  impl_->RemoveFromWorld(*record);
  // The old shape stays alive until the function returns, because the rigid body points to it
  // until setCollisionShape.
  std::unique_ptr<btCollisionShape> old = std::move(record->shape);
  std::unique_ptr<btTriangleIndexVertexArray> oldMesh = std::move(record->meshInterface);
  record->meshVertices.clear();
  record->meshIndices.clear();
  record->shape = MakeShape(shape, *record);
  record->object->setCollisionShape(record->shape.get());
  // Inertia depends on the shape, and a change to or from a mesh can turn a dynamic body kinematic
  // or back. Trigger pairs are kept, so an overlap that lasts through the change brings no second
  // Enter.
  impl_->ApplyType(*record);
  impl_->AddToWorld(*record);
}

bool PhysicsWorld::IsAlive(BodyId body) const { return impl_->Find(body) != nullptr; }

// The slot and the handle stay valid while a body is disabled. Its trigger pairs are dropped
// without Exit, so enabling it inside a trigger reports a new Enter.
void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
  BodyRecord* record = impl_->Find(body);
  if (!record || record->enabled == enabled) return;
  record->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*record);
  } else {
    impl_->RemoveFromWorld(*record);
    std::erase_if(triggerPairs_, [&](const auto& pair) { return pair.first == body || pair.second == body; });
  }
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record && record->enabled;
}

// For a stale handle this and the other getters return a neutral value, here the origin; call
// IsAlive where the difference matters.
Vec3 PhysicsWorld::Position(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? ToVec(record->object->getWorldTransform().getOrigin()) : Vec3(0);
}

Quat PhysicsWorld::Rotation(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? ToQuat(record->object->getWorldTransform().getRotation()) : kIdentity;
}

// Places the body without implying motion: both poses are set, so even a kinematic body gets no
// speed from the jump. A dynamic body keeps its velocity. The placements counter rises here and
// not in Move, which lets a reader of the record tell a jump from a movement.
void PhysicsWorld::SetPose(BodyId body, Vec3 position, Quat rotation) {
  BodyRecord* record = impl_->Find(body);
  if (!record) return;
  btTransform pose = ToBt(position, rotation);
  record->object->setWorldTransform(pose);
  record->object->setInterpolationWorldTransform(pose);
  if (record->object->isInWorld()) impl_->world.updateSingleAabb(record->object.get());
  ++record->placements;
}

void PhysicsWorld::Move(BodyId body, Vec3 position, Quat rotation) {
  if (BodyRecord* record = impl_->Find(body)) impl_->Move(*record, position, rotation);
}

// Asks the shape at its current pose instead of Bullet's stored box, so a pose set a moment ago is
// included.
Bounds PhysicsWorld::WorldBounds(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  if (!record) return Bounds();
  btVector3 min, max;
  record->shape->getAabb(record->object->getWorldTransform(), min, max);
  return Bounds::FromMinMax(ToVec(min), ToVec(max));
}

BodyType PhysicsWorld::Type(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? record->type : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId body, BodyType type) {
  BodyRecord* record = impl_->Find(body);
  if (!record || record->type == type) return;
  // Bullet chooses the collision group and the list of simulated bodies on adding, so the type
  // must change while the body is outside.
  impl_->RemoveFromWorld(*record);
  record->type = type;
  impl_->ApplyType(*record);
  impl_->AddToWorld(*record);
}

int PhysicsWorld::Layer(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? record->layer : 0;
}

void PhysicsWorld::SetLayer(BodyId body, int layer) {
  BodyRecord* record = impl_->Find(body);
  // Clamped before the comparison, so asking for layer 40 twice counts as 31 and the second call
  // changes nothing.
  layer = std::clamp(layer, 0, kLayerCount - 1);
  if (!record || record->layer == layer) return;
  record->layer = layer;
  // Existing pairs were accepted under the old layer; renewing the proxy makes PairFilter judge
  // them again.
  if (record->object->isInWorld()) impl_->world.refreshBroadphaseProxy(record->object.get());
}

bool PhysicsWorld::IsTrigger(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record && record->trigger;
}

// Adding the body again re-runs PairFilter, whose rules differ for triggers and solid bodies. If
// neither body of a stored pair is a trigger any longer, the next step reports Exit for it.
void PhysicsWorld::SetTrigger(BodyId body, bool isTrigger) {
  BodyRecord* record = impl_->Find(body);
  if (!record || record->trigger == isTrigger) return;
  impl_->RemoveFromWorld(*record);
  record->trigger = isTrigger;
  impl_->ApplyType(*record);
  impl_->AddToWorld(*record);
}

uintptr_t PhysicsWorld::UserData(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? record->userData : 0;
}

void PhysicsWorld::SetUserData(BodyId body, uintptr_t userData) {
  if (BodyRecord* record = impl_->Find(body)) record->userData = userData;
}

Vec3 PhysicsWorld::LinearVelocity(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? ToVec(record->object->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::SetLinearVelocity(BodyId body, Vec3 velocity) {
  BodyRecord* record = impl_->Find(body);
  if (record && record->type == BodyType::Dynamic) record->object->setLinearVelocity(ToBt(velocity));
}

Vec3 PhysicsWorld::AngularVelocity(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? ToVec(record->object->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::SetAngularVelocity(BodyId body, Vec3 velocity) {
  BodyRecord* record = impl_->Find(body);
  if (record && record->type == BodyType::Dynamic) record->object->setAngularVelocity(ToBt(velocity));
}

// Force and Acceleration collect until the next step; the other two change the velocity
// immediately. Bullet divides forces by the mass, so an acceleration is multiplied by it first: 2
// m/s² on 3 kg is applied as 6 N.
void PhysicsWorld::AddForce(BodyId body, Vec3 force, ForceMode mode) {
  BodyRecord* record = impl_->Find(body);
  if (!record || record->type != BodyType::Dynamic) return;
  btRigidBody& rigid = *record->object;
  switch (mode) {
    case ForceMode::Force:
      rigid.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::Acceleration:
      rigid.applyCentralForce(ToBt(force * record->mass));
      break;
    case ForceMode::VelocityChange:
      rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force));
      break;
  }
}

float PhysicsWorld::Mass(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record ? record->mass : 0;
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
  BodyRecord* record = impl_->Find(body);
  if (!record) return;
  record->mass = std::max(mass, 1e-4f);
  // For other types the value is just stored and takes effect when SetType makes the body dynamic.
  // The body can stay in the world, since its type does not change.
  if (record->type == BodyType::Dynamic) impl_->ApplyType(*record);
}

bool PhysicsWorld::UsesGravity(BodyId body) const {
  const BodyRecord* record = impl_->Find(body);
  return record && record->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId body, bool useGravity) {
  BodyRecord* record = impl_->Find(body);
  if (!record || record->useGravity == useGravity) return;
  record->useGravity = useGravity;
  impl_->ApplyType(*record);
  // The flag set by ApplyType governs later assignments by the world; this line changes the
  // gravity the body has now.
  record->object->setGravity(useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
}

// Bullet passes the new value on to bodies in the world but skips those flagged to ignore world
// gravity. The copy in gravity_ serves SetUseGravity.
void PhysicsWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  impl_->world.setGravity(ToBt(gravity));
}

// The matrix is changed first, then the proxies are renewed, because pairs formed earlier were
// judged by the old matrix.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  layers_.SetCollision(layerA, layerB, collide);
  for (BodyRecord& record : impl_->bodies) {
    if (record.alive && record.object->isInWorld()) impl_->world.refreshBroadphaseProxy(record.object.get());
  }
}

// The direction may have any length; one that normalizes to zero, or a distance of zero or less,
// gives no hit. Bullet reports a fraction of the ray, so 0.25 on a 40 m ray becomes 10 m.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                TriggerQuery triggers) const {
  Vec3 unit = Normalized(direction);
  if (SqrMagnitude(unit) == 0 || maxDistance <= 0) return std::nullopt;
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
  ClosestRay callback(from, to, QueryFilter{&impl_->bodies, layerMask, triggers});
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return RaycastHit{impl_->IdOf(callback.m_collisionObject), ToVec(callback.m_hitPointWorld),
                    Normalized(ToVec(callback.m_hitNormalWorld)), callback.m_closestHitFraction * maxDistance};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 TriggerQuery triggers) const {
  std::vector<RaycastHit> hits;
  Vec3 unit = Normalized(direction);
  if (SqrMagnitude(unit) == 0 || maxDistance <= 0) return hits;
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
  AllRays callback(from, to, QueryFilter{&impl_->bodies, layerMask, triggers});
  impl_->world.rayTest(from, to, callback);
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    hits.push_back(RaycastHit{impl_->IdOf(callback.m_collisionObjects[i]), ToVec(callback.m_hitPointWorld[i]),
                              Normalized(ToVec(callback.m_hitNormalWorld[i])),
                              callback.m_hitFractions[i] * maxDistance});
  }
  // Bullet gathers hits in tree order; equal distances are settled by handle so that the result is
  // repeatable.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.body < b.body;
  });
  return hits;
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                TriggerQuery triggers) const {
  btSphereShape sphere(std::max(radius, 0.001f));
  return Overlap(*impl_, sphere, ToBt(center, kIdentity), layerMask, triggers);
}

std::vector<BodyId> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                             TriggerQuery triggers) const {
  btBoxShape box(ToBt(glm::max(halfExtents, Vec3(0.001f))));
  return Overlap(*impl_, box, ToBt(center, rotation), layerMask, triggers);
}

std::vector<BodyId> PhysicsWorld::OverlapCapsule(Vec3 point0, Vec3 point1, float radius, uint32_t layerMask,
                                                 TriggerQuery triggers) const {
  // The points are the centres of the caps, which is Bullet's own measure, so nothing is
  // subtracted here as it is in MakeShape.
  btCapsuleShape capsule(std::max(radius, 0.001f), Distance(point0, point1));
  return Overlap(*impl_, capsule, ToBt((point0 + point1) * 0.5f, CapsuleRotation(point0, point1)), layerMask, triggers);
}

namespace {
// Both ends share one rotation, so the shape slides without turning. The distance is how far the
// shape travels, not how far the contact lies from the origin: a sphere of radius 0.5 facing a
// wall 3 m away reports about 2.5.
std::optional<SweepHit> Sweep(const PhysicsWorld::Impl& impl, const btConvexShape& shape, Vec3 origin, Quat rotation,
                              Vec3 direction, float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  Vec3 unit = Normalized(direction);
  if (SqrMagnitude(unit) == 0 || maxDistance <= 0) return std::nullopt;
  btTransform from = ToBt(origin, rotation), to = ToBt(origin + unit * maxDistance, rotation);
  ClosestSweep callback(from.getOrigin(), to.getOrigin(), QueryFilter{&impl.bodies, layerMask, triggers});
  impl.world.convexSweepTest(&shape, from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return SweepHit{impl.IdOf(callback.m_hitCollisionObject), ToVec(callback.m_hitPointWorld),
                  Normalized(ToVec(callback.m_hitNormalWorld)), callback.m_closestHitFraction * maxDistance};
}
}  // namespace

std::optional<SweepHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) const {
  btSphereShape sphere(std::max(radius, 0.001f));
  return Sweep(*impl_, sphere, origin, kIdentity, direction, maxDistance, layerMask, triggers);
}

std::optional<SweepHit> PhysicsWorld::CapsuleCast(Vec3 point0, Vec3 point1, float radius, Vec3 direction,
                                                  float maxDistance, uint32_t layerMask, TriggerQuery triggers) const {
  btCapsuleShape capsule(std::max(radius, 0.001f), Distance(point0, point1));
  return Sweep(*impl_, capsule, (point0 + point1) * 0.5f, CapsuleRotation(point0, point1), direction, maxDistance,
               layerMask, triggers);
}

// Uses a sphere of radius 0 as a point probe against this one body, so layers and the trigger
// choice play no part. The point itself comes back for a stale handle, when no contact is found,
// and when it already lies on or inside the body.
Vec3 PhysicsWorld::ClosestPoint(BodyId body, Vec3 point) const {
  const BodyRecord* record = impl_->Find(body);
  if (!record) return point;
  btSphereShape probeShape(0);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  probe.setWorldTransform(ToBt(point, kIdentity));
  NearestContact contact(&probe, std::numeric_limits<float>::max());
  impl_->world.contactPairTest(&probe, record->object.get(), contact);
  if (!contact.found || contact.bestDistance <= 0) return point;
  return contact.pointOnOther;
}

float PhysicsWorld::PenetrationDepth(Vec3 point0, Vec3 point1, float radius, const std::vector<BodyId>& bodies) const {
  btCapsuleShape capsule(std::max(radius, 0.001f), Distance(point0, point1));
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(ToBt((point0 + point1) * 0.5f, CapsuleRotation(point0, point1)));
  float deepest = 0;
  for (BodyId body : bodies) {
    const BodyRecord* record = impl_->Find(body);
    if (!record) continue;
    NearestContact contact(&probe, 0);
    impl_->world.contactPairTest(&probe, record->object.get(), contact);
    // Bullet gives overlap as a negative distance, so -0.03 counts as 0.03 deep. The deepest body
    // decides, and without overlap the result stays 0.
    if (contact.found) deepest = std::max(deepest, -contact.bestDistance);
  }
  return deepest;
}

// Rebuilds Bullet's internal order from slot order, so it no longer depends on the history of
// additions and removals. All bodies must be out before resetPool, which starts over only when
// empty. Stored trigger pairs survive, so lasting overlaps are not reported as new.
void PhysicsWorld::Restack() {
  for (BodyRecord& record : impl_->bodies) {
    if (record.alive) impl_->RemoveFromWorld(record);
  }
  impl_->broadphase.resetPool(&impl_->dispatcher);  // with no proxies left it starts over
  for (BodyRecord& record : impl_->bodies) {
    if (record.alive) impl_->AddToWorld(record);
  }
}

// Movers go before motors, so what they change is in place when motors run, and both precede
// Bullet. The loops walk the member lists directly, so Simulate must not add or remove movers or
// motors.
void PhysicsWorld::Step(float deltaTime) {
  if (deltaTime <= 0) return;
  for (PlatformMover* mover : movers_) mover->Simulate(deltaTime);
  for (CharacterMotor* motor : motors_) motor->Simulate(deltaTime);
  // Zero substeps makes Bullet advance once by exactly deltaTime instead of splitting time into
  // its own ticks.
  impl_->world.stepSimulation(deltaTime, 0);
  CollectTriggerEvents();
}

void PhysicsWorld::CollectTriggerEvents() {
  std::vector<std::pair<BodyId, BodyId>> current;
  btDispatcher& dispatcher = impl_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    BodyId a = impl_->IdOf(manifold->getBody0());
    BodyId b = impl_->IdOf(manifold->getBody1());
    const BodyRecord* recordA = impl_->Find(a);
    const BodyRecord* recordB = impl_->Find(b);
    if (!recordA || !recordB || !(recordA->trigger || recordB->trigger)) continue;
    bool touching = false;
    for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
      touching = manifold->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    // Gives a pair one fixed form, trigger first. Of two triggers the smaller handle leads, so
    // slots 5 and 2 become (2, 5) in each step and are not mistaken for a new pair.
    if (!recordA->trigger || (recordB->trigger && b < a)) std::swap(a, b);
    current.emplace_back(a, b);
  }
  // Two bodies can share several manifolds, hence the removal of duplicates; the binary searches
  // below also need sorted lists.
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  triggerEvents_.clear();
  for (const auto& pair : current) {
    if (!std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), pair)) {
      triggerEvents_.push_back(TriggerEvent{TriggerPhase::Enter, pair.first, pair.second});
    }
  }
  for (const auto& pair : triggerPairs_) {
    if (!std::binary_search(current.begin(), current.end(), pair)) {
      triggerEvents_.push_back(TriggerEvent{TriggerPhase::Exit, pair.first, pair.second});
    }
  }
  // Stored in sorted order for the next comparison; the erasures in DestroyBody and SetEnabled
  // keep that order.
  triggerPairs_ = std::move(current);
}

// The list holds plain pointers, and motors are simulated in the order they were added. A motor
// has to be removed before it is destroyed; the same goes for movers.
void PhysicsWorld::AddMotor(CharacterMotor& motor) { motors_.push_back(&motor); }
void PhysicsWorld::RemoveMotor(CharacterMotor& motor) { std::erase(motors_, &motor); }

void PhysicsWorld::AddMover(PlatformMover& mover) { movers_.push_back(&mover); }
void PhysicsWorld::RemoveMover(PlatformMover& mover) { std::erase(movers_, &mover); }

}  // namespace qv
