/*
 * Passes a component's requests to its GameObject and through it to the World, which runs the
 * hooks and routines. All but the early exits of SetEnabled need owner_ to be set.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace qv {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or under an inactive object, only the flag changes and no hook runs.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    world().CallOnEnable(*this);
  } else {
    world().CallOnDisable(*this);
  }
}

RoutineId Component::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }

}  // namespace qv
