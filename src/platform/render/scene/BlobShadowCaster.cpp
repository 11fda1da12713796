/*
 * Registers the caster's fields and keeps it listed for the render system while it is enabled.
 */
#include "platform/render/scene/BlobShadowCaster.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

QV_COMPONENT(BlobShadowCaster, fields.Add("radius", &BlobShadowCaster::radius)
                                   .Add("opacity", &BlobShadowCaster::opacity)
                                   .Add("groundHeight", &BlobShadowCaster::groundHeight));

void BlobShadowCaster::OnEnable() { EnabledComponents<BlobShadowCaster>::Add(this); }
// The list holds plain pointers, so an entry must not outlive its component.
void BlobShadowCaster::OnDisable() { EnabledComponents<BlobShadowCaster>::Remove(this); }

}  // namespace qv
