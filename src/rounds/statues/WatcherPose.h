#pragma once
// The watcher's body language, read from its animator's state: counting, it hides its eyes behind
// its paws with the gun held up and nods along with the count; watching, it holds the gun out and
// scans the course; a shot kicks the gun arm back. The watching pose is the one the scene gives
// the parts; the counting one is the scene's too, per part.
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class WatcherPose : public qv::Component {
 public:
  static constexpr float kBlendSeconds = 0.3f;  // from one pose to the other

  qv::Ref<qv::Animator> animator;
  qv::Ref<qv::Transform> head;
  qv::Ref<qv::Transform> armLeft;
  qv::Ref<qv::Transform> armRight;
  qv::Ref<qv::Transform> gun;
  qv::Vec3 armLeftCountingPosition{0};
  qv::Vec3 armLeftCountingRotation{0};
  qv::Vec3 armRightCountingPosition{0};
  qv::Vec3 armRightCountingRotation{0};
  qv::Vec3 gunCountingPosition{0};
  qv::Vec3 gunCountingRotation{0};
  float nodDegrees = 12;    // head pitch at each count
  float scanDegrees = 25;   // head turn to each side while watching
  float recoilDegrees = 35; // gun arm kick at a shot

  // 0 in the watching pose, 1 in the counting one.
  float CountingWeight() const { return countingWeight_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Rest {
    qv::Vec3 position{0};
    qv::Quat rotation = qv::kIdentity;
  };
  static Rest RestOf(const qv::Ref<qv::Transform>& part);
  static void Blend(const qv::Ref<qv::Transform>& part, const Rest& rest, qv::Vec3 countingPosition,
                    qv::Vec3 countingRotation, float weight, qv::Quat extra);

  Rest headRest_;
  Rest armLeftRest_;
  Rest armRightRest_;
  Rest gunRest_;
  float countingWeight_ = 0;
};

}  // namespace quorvix
