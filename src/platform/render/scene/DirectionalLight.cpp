#include "platform/render/scene/DirectionalLight.h"

#include "platform/render/scene/EnabledComponents.h"

namespace qv {

void DirectionalLight::OnEnable() { EnabledComponents<DirectionalLight>::Add(this); }
void DirectionalLight::OnDisable() { EnabledComponents<DirectionalLight>::Remove(this); }

}  // namespace qv
