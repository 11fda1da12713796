#pragma once
// The light and atmosphere of a frame. The defaults are the game's look: a warm sun from behind the
// usual camera's shoulder, soft sky-tinted ambient, a light blue sky fading to pale yellow at the
// horizon, and fog that melts distant ground into that horizon.
#include "platform/math/Color.h"

namespace qv {

struct Lighting {
  Vec3 sunDirection{0.35f, -0.8f, 0.45f};  // direction the light travels
  Color sunColor = Color::Rgb255(255, 244, 222);
  float sunIntensity = 0.45f;
  Color ambientSky = Color::Rgb255(196, 214, 240);     // ambient from above
  Color ambientGround = Color::Rgb255(214, 198, 176);  // ambient from below
  float ambientIntensity = 0.7f;
  Color skyTop = Color::Rgb255(110, 190, 255);
  Color skyHorizon = Color::Rgb255(255, 247, 200);
  float fogStart = 60;  // world units from the eye
  float fogEnd = 260;
};

}  // namespace qv
