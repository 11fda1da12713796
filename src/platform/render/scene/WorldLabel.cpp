#include "platform/render/scene/WorldLabel.h"

#include "platform/render/scene/EnabledComponents.h"

namespace qv {

void WorldLabel::OnEnable() { EnabledComponents<WorldLabel>::Add(this); }
void WorldLabel::OnDisable() { EnabledComponents<WorldLabel>::Remove(this); }

}  // namespace qv
