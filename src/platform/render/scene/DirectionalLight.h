#pragma once
// The sun of the scene: its light travels along the object's forward (+z). The first enabled one
// lights the frame; without one the frame keeps the default warm sun.
#include "platform/engine/Component.h"
#include "platform/render/Lighting.h"

namespace qv {

class DirectionalLight : public Component {
 public:
  Color color = Lighting{}.sunColor;
  float intensity = Lighting{}.sunIntensity;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qv
