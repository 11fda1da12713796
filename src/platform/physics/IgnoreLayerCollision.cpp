/*
 * Turns off collisions between two layers when the component awakes.
 */
#include "platform/physics/IgnoreLayerCollision.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace qv {

QV_COMPONENT(IgnoreLayerCollision, fields.Add("layerA", &IgnoreLayerCollision::layerA)
                                       .Add("layerB", &IgnoreLayerCollision::layerB));

// The fields are read only here, so changing a layer afterwards leaves the rule as it was.
void IgnoreLayerCollision::Awake() { PhysicsSystem::Of(world()).physics().SetLayerCollision(layerA, layerB, false); }

}  // namespace qv
