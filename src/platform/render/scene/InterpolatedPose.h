#pragma once
// Shows an object that moves in fixed steps (a character motor, a rigid body, a moving platform)
// between its last two step poses, so motion looks smooth at any frame rate. The object's
// transform keeps the true, stepped pose that game code and physics read; only what is drawn of
// the object and everything under it (meshes, shadow, label, particles, a camera) is shifted.
//
// The render system records the pose after every fixed step, once all systems added before it
// (physics) have moved things. Whoever moves the object without in-between poses (a spawn, a
// respawn, a "set position without interpolation") calls Teleport() after placing the transform.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace qv {

struct TimeState;

class InterpolatedPose : public Component {
 public:
  // The next frames show the transform's current pose, with no path from the previous one.
  void Teleport();
  // After a fixed step: the pose the step ended in becomes the one the object moves to.
  void RecordStep();

  // alpha: how far the game has got from the last step towards the next, 0..1.
  Vec3 RenderedPosition(float alpha) const;
  Quat RenderedRotation(float alpha) const;
  // Maps the stepped pose to the rendered one: premultiply the object's matrices (and its
  // descendants') with it.
  Mat4 Correction(float alpha) const;

  // The alpha of the world's clocks at render time: leftover fixed-step time over the step.
  static float Alpha(const TimeState& time);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 previousPosition_{0};
  Vec3 currentPosition_{0};
  Quat previousRotation_{1, 0, 0, 0};
  Quat currentRotation_{1, 0, 0, 0};
};

}  // namespace qv
