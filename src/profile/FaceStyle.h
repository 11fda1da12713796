#pragma once
// What a face is made of; the faces catalogue picks one of each and the painter draws it.
#include "platform/math/Color.h"

namespace quorvix {

struct FaceStyle {
  enum class Eyes { Round, Tall, Happy, Sleepy, Wink, Fierce, Tiny, Dizzy };
  enum class Brows { None, Raised, Angry, Worried, Flat };
  enum class Mouth { Smile, Grin, Open, Smirk, Flat, Frown, Tongue, Cat };

  Eyes eyes = Eyes::Round;
  Brows brows = Brows::None;
  Mouth mouth = Mouth::Smile;
  bool blush = false;
  float eyeScale = 1;    // 1 is already big: faces must read on a small screen
  qv::Vec2 look{0, 0};   // pupil offset, -1..1 of the room inside the eye; +y looks down
  qv::Color irisColor = qv::Color::Rgb255(40, 32, 48);
};

}  // namespace quorvix
