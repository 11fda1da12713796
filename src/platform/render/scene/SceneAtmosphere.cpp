/*
 * Registers the atmosphere's values as named fields and keeps the component in the shared list
 * while it is enabled, which is where the render system finds it each frame.
 */
#include "platform/render/scene/SceneAtmosphere.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

// These strings are the keys of the fields, so renaming one stops it matching files already
// written.
QV_COMPONENT(SceneAtmosphere, fields.Add("ambientSky", &SceneAtmosphere::ambientSky)
                                  .Add("ambientGround", &SceneAtmosphere::ambientGround)
                                  .Add("ambientIntensity", &SceneAtmosphere::ambientIntensity)
                                  .Add("skyTop", &SceneAtmosphere::skyTop)
                                  .Add("skyHorizon", &SceneAtmosphere::skyHorizon)
                                  .Add("fogStart", &SceneAtmosphere::fogStart)
                                  .Add("fogEnd", &SceneAtmosphere::fogEnd));

void SceneAtmosphere::OnEnable() { EnabledComponents<SceneAtmosphere>::Add(this); }
void SceneAtmosphere::OnDisable() { EnabledComponents<SceneAtmosphere>::Remove(this); }

}  // namespace qv
