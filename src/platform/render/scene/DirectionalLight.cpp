/*
 * Registers the light's fields and lists it while enabled.
 */
#include "platform/render/scene/DirectionalLight.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

QV_COMPONENT(DirectionalLight,
             fields.Add("color", &DirectionalLight::color).Add("intensity", &DirectionalLight::intensity));

void DirectionalLight::OnEnable() { EnabledComponents<DirectionalLight>::Add(this); }
// Enabling it again puts it at the end of the list, so another light may become the first.
void DirectionalLight::OnDisable() { EnabledComponents<DirectionalLight>::Remove(this); }

}  // namespace qv
