#include "platform/render/scene/BlobShadowCaster.h"

#include "platform/render/scene/EnabledComponents.h"

namespace qv {

void BlobShadowCaster::OnEnable() { EnabledComponents<BlobShadowCaster>::Add(this); }
void BlobShadowCaster::OnDisable() { EnabledComponents<BlobShadowCaster>::Remove(this); }

}  // namespace qv
