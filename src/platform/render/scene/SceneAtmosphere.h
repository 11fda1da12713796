#pragma once
// A scene's ambient light, sky and fog. One per scene, so a lobby and a course can differ; the
// first enabled one is used, and without one the frame keeps the game's default look.
#include "platform/engine/Component.h"
#include "platform/render/Lighting.h"

namespace qv {

class SceneAtmosphere : public Component {
 public:
  Color ambientSky = Lighting{}.ambientSky;        // ambient from above
  Color ambientGround = Lighting{}.ambientGround;  // ambient from below
  float ambientIntensity = Lighting{}.ambientIntensity;
  Color skyTop = Lighting{}.skyTop;
  Color skyHorizon = Lighting{}.skyHorizon;
  float fogStart = Lighting{}.fogStart;  // world units from the eye
  float fogEnd = Lighting{}.fogEnd;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qv
