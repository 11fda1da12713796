/*
 * Registers both renderer types and lists the enabled ones for the render system.
 */
#include "platform/render/scene/MeshRenderer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

QV_COMPONENT(MeshRenderer, fields.Add("sharedMesh", &MeshRenderer::sharedMesh)
                               .Add("sharedMaterials", &MeshRenderer::sharedMaterials)
                               .Add("castShadow", &MeshRenderer::castShadow));
// The derived type registers the inherited fields again under its own name.
QV_COMPONENT(SkinnedMeshRenderer, fields.Add("sharedMesh", &MeshRenderer::sharedMesh)
                                      .Add("sharedMaterials", &MeshRenderer::sharedMaterials)
                                      .Add("castShadow", &MeshRenderer::castShadow));

// SkinnedMeshRenderer inherits this, so skinned bodies join the same MeshRenderer list and not one
// of their own.
void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledComponents<MeshRenderer>::Remove(this); }

}  // namespace qv
