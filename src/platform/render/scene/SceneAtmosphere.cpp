#include "platform/render/scene/SceneAtmosphere.h"

#include "platform/render/scene/EnabledComponents.h"

namespace qv {

void SceneAtmosphere::OnEnable() { EnabledComponents<SceneAtmosphere>::Add(this); }
void SceneAtmosphere::OnDisable() { EnabledComponents<SceneAtmosphere>::Remove(this); }

}  // namespace qv
