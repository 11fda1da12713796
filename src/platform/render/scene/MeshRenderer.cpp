#include "platform/render/scene/MeshRenderer.h"

#include "platform/render/scene/EnabledComponents.h"

namespace qv {

void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(this); }

}  // namespace qv
