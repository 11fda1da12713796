/*
 * Keeps transforms and physics bodies in agreement for the colliders, motors and movers that
 * register here. Data flows both ways in a fixed step: transforms to bodies, then simulation, then
 * bodies to transforms, with trigger callbacks last so that handlers see finished poses. The
 * shared state is the transform version kept in a collider's link: a version that differs from it
 * means someone outside physics moved the object. Code here that writes a collider's transform
 * must therefore store the new version afterwards, or the next step takes its own result for an
 * outside move.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsMover.h"

namespace qv {

// The scene listener is added on the creating path alone, so repeated calls do not stack up
// listeners.
PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* system = world.GetSystem<PhysicsSystem>()) return *system;
  PhysicsSystem& added = world.AddSystem<PhysicsSystem>();
  world.scenes().AddSceneLoadedListener(added.sceneListener_, [&added](const Scene&) { added.physics_.Restack(); });
  return added;
}

PhysicsSystem& PhysicsSystem::Current() { return Of(World::Current()); }

// The body's user data holds the collider's address as an integer. A stale handle gives null,
// which is how DispatchTriggers notices a body destroyed by a callback.
Collider* PhysicsSystem::ColliderOf(BodyId body) const {
  if (!physics_.IsAlive(body)) return nullptr;
  return reinterpret_cast<Collider*>(physics_.UserData(body));
}

void PhysicsSystem::Unregister(Collider& collider) { std::erase(colliders_, &collider); }
void PhysicsSystem::Unregister(MotorDriver& motor) { std::erase(motors_, &motor); }
void PhysicsSystem::Unregister(PhysicsMover& mover) { std::erase(movers_, &mover); }

void PhysicsSystem::FixedStep(float stepSeconds) {
  SyncBodiesFromTransforms();
  // Runs after the transforms are synced, so it sees the positions from which the step starts.
  if (uncheckedColliders_) WarnAboutStackedBodies();
  for (PhysicsMover* mover : movers_) mover->Bind();
  physics_.Step(stepSeconds);
  SyncTransformsFromBodies();
  DispatchTriggers();
}

void PhysicsSystem::Frame(const TimeState& time) {
  // With 0.005 s accumulated and a 0.02 s step, alpha is 0.25. A step length of zero gives 1,
  // which avoids the division and shows the latest pose.
  float alpha = time.fixedDeltaTime > 0 ? Clamp01(time.fixedAccumulator / time.fixedDeltaTime) : 1.f;
  for (MotorDriver* motor : motors_) motor->ShowPose(alpha);
  for (PhysicsMover* mover : movers_) {
    if (!mover->mover()) continue;
    mover->transform().SetPositionAndRotation(mover->mover()->InterpolatedPosition(alpha),
                                              mover->mover()->InterpolatedRotation(alpha));
    // The blended pose is for display; without storing its version the next sync would push it
    // into the body.
    if (Collider* collider = mover->GetComponent<Collider>())
      collider->link_.syncedVersion = mover->transform().version();
  }
}

void PhysicsSystem::SyncBodiesFromTransforms() {
  for (Collider* collider : colliders_) {
    BodyLink& link = collider->link_;
    if (link.ownedByMotor || !link.id.IsValid()) continue;
    int layer = collider->gameObject().layer();
    // Layer and trigger flag are compared before the version test, because changing them need not
    // change the transform.
    if (physics_.Layer(link.id) != layer) physics_.SetLayer(link.id, layer);
    if (physics_.IsTrigger(link.id) != collider->isTrigger) physics_.SetTrigger(link.id, collider->isTrigger);
    uint64_t version = collider->transform().version();
    if (version == link.syncedVersion) continue;
    link.syncedVersion = version;
    Vec3 position = collider->BodyPosition();
    Quat rotation = collider->transform().rotation();
    // A scripted or tweened obstacle moves, and carries who stands on it; a dynamic body is placed.
    if (physics_.Type(link.id) == BodyType::Dynamic) {
      physics_.SetPose(link.id, position, rotation);
    } else {
      physics_.Move(link.id, position, rotation);
    }
  }
}

void PhysicsSystem::WarnAboutStackedBodies() {
  uncheckedColliders_ = false;
  constexpr float kSamePlaceMetres = 0.05f;
  constexpr size_t kStackWorthAWarning = 8;
  std::map<Place, std::vector<const Collider*>> byPlace;
  for (const Collider* collider : colliders_) {
    const BodyLink& link = collider->link_;
    if (link.ownedByMotor || !link.id.IsValid() || physics_.Type(link.id) != BodyType::Dynamic) continue;
    // Bodies are grouped by grid cell, not by distance: x = 0.12 falls in cell 2, while 0.049 and
    // 0.051 fall in cells 0 and 1.
    const Vec3 cell = glm::floor(physics_.Position(link.id) / kSamePlaceMetres);
    byPlace[{static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z)}].push_back(collider);
  }
  for (const auto& [place, stacked] : byPlace) {
    // The size test comes first, so a small group does not mark its place as warned; a marked
    // place is not reported again.
    if (stacked.size() < kStackWorthAWarning || !warnedPlaces_.insert(place).second) continue;
    const Vec3 at = physics_.Position(stacked.front()->link_.id);
    log::Warning(stacked.size(), " rigid bodies start at one point (", at.x, ", ", at.y, ", ", at.z, "), the first \"",
                 stacked.front()->gameObject().name(), "\": they push each other apart for many steps and slow "
                 "every one; spread them out");
  }
}

void PhysicsSystem::SyncTransformsFromBodies() {
  for (Collider* collider : colliders_) {
    BodyLink& link = collider->link_;
    if (link.ownedByMotor || !link.id.IsValid() || physics_.Type(link.id) != BodyType::Dynamic) continue;
    Quat rotation = physics_.Rotation(link.id);
    Transform& transform = collider->transform();
    // Undoes the collider's centre offset: with centre (0, 1, 0), scale 2, no rotation and the
    // body at y = 5, the transform goes to y = 3.
    transform.SetPositionAndRotation(
        physics_.Position(link.id) - rotation * (collider->center * transform.lossyScale()), rotation);
    link.syncedVersion = transform.version();
  }
  for (PhysicsMover* mover : movers_) {
    if (!mover->mover()) continue;
    mover->transform().SetPositionAndRotation(mover->mover()->position(), mover->mover()->rotation());
    if (Collider* collider = mover->GetComponent<Collider>())
      collider->link_.syncedVersion = mover->transform().version();
  }
  // Uses the same scale as alpha in Frame, so 1 is the end of the step and trigger handlers do not
  // see a blended pose.
  for (MotorDriver* motor : motors_) motor->ShowPose(1.f);
}

void PhysicsSystem::DispatchTriggers() {
  std::vector<Component*> receivers;
  auto send = [&](Collider& to, Collider& other, TriggerPhase phase) {
    receivers.clear();
    // The pointers are copied first, so a callback that adds a component does not disturb the
    // loop.
    for (const auto& component : to.gameObject().components()) receivers.push_back(component.get());
    for (Component* component : receivers) {
      if (!component->isActiveAndEnabled()) continue;
      if (phase == TriggerPhase::Enter) {
        component->OnTriggerEnter(other);
      } else {
        component->OnTriggerExit(other);
      }
    }
  };
  std::vector<TriggerEvent> events = physics_.triggerEvents();
  for (const TriggerEvent& event : events) {
    Collider* trigger = ColliderOf(event.trigger);
    Collider* other = ColliderOf(event.other);
    // Handles are resolved per event, since handlers of an earlier event may have destroyed a body
    // named in a later one.
    if (!trigger || !other) continue;
    send(*trigger, *other, event.phase);
    // The callbacks may have destroyed either side.
    trigger = ColliderOf(event.trigger);
    other = ColliderOf(event.other);
    if (trigger && other) send(*other, *trigger, event.phase);
  }
}

}  // namespace qv
