#pragma once
// The arrow floating over a character: it faces the camera and bobs above its parent, higher when
// names are shown over characters.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class Arrow : public qv::Component {
 public:
  static constexpr float kHeightWithName = 1.5f;
  static constexpr float kHeightWithoutName = 1;
  static constexpr float kBobSpeed = 0.45f;
  static constexpr float kBobHeight = 0.2f;

  bool isPingPong = true;
  qv::Ref<qv::Transform> CameraT;
  float height = kHeightWithoutName;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quorvix
