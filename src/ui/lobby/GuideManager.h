#pragma once
// The first-time guide over a round: until the player has once gone on to round 2, the overlay
// shows when the round scene starts, with the camera hint only while the camera may be turned,
// and hides itself after kShowSeconds.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
}

namespace quorvix {

class GuideManager : public qv::Component {
 public:
  static constexpr float kShowSeconds = 5;

  qv::Ref<qv::GameObject> goContainer;
  qv::Ref<qv::GameObject> goGuideRotateCam;

 protected:
  void Start() override;

 private:
  qv::Routine HideLater();
};

}  // namespace quorvix
