#pragma once
// The arrow over the player's own character, so the player finds it in one glance in any crowd:
// an interface element that follows the character's head on screen at a fixed size, over the
// scene and under the rest of the round's interface, and kept on screen. It carries the player's name when the roster
// shows names. It hides while the character is inactive or behind the camera.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class PlayerMarker : public qv::Component {
 public:
  static constexpr float kBobHeight = 10;  // canvas units
  static constexpr float kBobRate = 4;     // radians per second
  static constexpr float kTopMargin = 150; // canvas units kept free for the round's clock and counters

  qv::Ref<qv::Transform> target;  // the player's character; the marker points at its head
  qv::Ref<qv::Text> label;        // the player's name, empty while names are hidden
  float heightAbove = 1.9f;       // world units from the character's feet to the arrow's tip, along its up

  bool IsShown() const { return shown; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool visible);

  bool shown = false;
};

}  // namespace quorvix
