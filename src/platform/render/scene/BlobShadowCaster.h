#pragma once
// A soft disc on the ground under the object (characters, falling props). The render system asks
// its ground probe for the height below; without a probe, or over the void, groundHeight is used.
#include "platform/engine/Component.h"

namespace qv {

class BlobShadowCaster : public Component {
 public:
  float radius = 0.6f;          // world units, when the caster stands on the ground
  float opacity = 0.45f;        // the renderer fades it further as the caster rises
  float groundHeight = 0;       // world y of the ground when nothing better is known

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qv
