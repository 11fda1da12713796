/*
 * Poses the watcher's parts in code on top of the animator's state. The scene's local transforms
 * are stored once at wake-up; then each late update moves a single weight towards the counting or
 * the watching pose and rebuilds the parts from the stored values. Nod, scan and recoil are added
 * as extra rotations.
 */
#include "rounds/statues/WatcherPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(WatcherPose, fields.Add("animator", &WatcherPose::animator)
                              .Add("head", &WatcherPose::head)
                              .Add("armLeft", &WatcherPose::armLeft)
                              .Add("armRight", &WatcherPose::armRight)
                              .Add("gun", &WatcherPose::gun)
                              .Add("armLeftCountingPosition", &WatcherPose::armLeftCountingPosition)
                              .Add("armLeftCountingRotation", &WatcherPose::armLeftCountingRotation)
                              .Add("armRightCountingPosition", &WatcherPose::armRightCountingPosition)
                              .Add("armRightCountingRotation", &WatcherPose::armRightCountingRotation)
                              .Add("gunCountingPosition", &WatcherPose::gunCountingPosition)
                              .Add("gunCountingRotation", &WatcherPose::gunCountingRotation)
                              .Add("nodDegrees", &WatcherPose::nodDegrees)
                              .Add("scanDegrees", &WatcherPose::scanDegrees)
                              .Add("recoilDegrees", &WatcherPose::recoilDegrees));

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

}  // namespace

// A part that is not set gets a default rest, which goes unused because Blend skips such parts.
WatcherPose::Rest WatcherPose::RestOf(const qv::Ref<qv::Transform>& part) {
  return part ? Rest{part->localPosition(), part->localRotation()} : Rest{};
}

void WatcherPose::Blend(const qv::Ref<qv::Transform>& part, const Rest& rest, qv::Vec3 countingPosition,
                        qv::Vec3 countingRotation, float weight, qv::Quat extra) {
  if (!part) return;
  part->SetLocalPosition(qv::Lerp(rest.position, countingPosition, weight));
  // The extra rotation multiplies from the left, so it turns the blended pose about the parent's
  // axes, not the part's own.
  part->SetLocalRotation(extra * qv::Slerp(rest.rotation, qv::Euler(countingRotation), weight));
}

void WatcherPose::Awake() {
  // Must be read before the first LateUpdate, which overwrites these same local transforms.
  headRest_ = RestOf(head);
  armLeftRest_ = RestOf(armLeft);
  armRightRest_ = RestOf(armRight);
  gunRest_ = RestOf(gun);
}

void WatcherPose::LateUpdate() {
  if (!animator) return;
  const qv::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  const bool counting = state.IsName("Count");
  const float step = qv::Time::DeltaTime() / kBlendSeconds;
  // A frame of 0.03 s shifts the weight by 0.1, so a full change takes ten such frames. If the
  // state flips midway, the blend turns back from where it is, without a jump.
  countingWeight_ = std::clamp(countingWeight_ + (counting ? step : -step), 0.f, 1.f);
  // Keeps only the fraction of the current loop: 2.25 becomes 0.25, a quarter of the sine, where
  // the nod reaches its full 12 degrees.
  const float cycle = state.normalizedTime - std::floor(state.normalizedTime);

  // A nod per count while counting, a slow look from side to side while watching.
  const float nod = counting ? nodDegrees * std::sin(cycle * kTurn) : 0;
  // Scaled by what is left of the counting pose, so the sideways look grows from nothing as the
  // paws come down.
  const float scan = counting ? 0 : scanDegrees * std::sin(cycle * kTurn) * (1 - countingWeight_);
  // Built from the stored rest each frame; turning the current rotation instead would add up from
  // frame to frame.
  if (head) head->SetLocalRotation(qv::Euler(nod, scan, 0) * headRest_.rotation);

  // The kick of a shot fades over the shot's state.
  const float recoil = state.IsName("Shoot") ? recoilDegrees * (1 - std::min(state.normalizedTime, 1.f)) : 0;
  // A quarter of the way through the shot the kick is 35 * 0.75 = 26.25 degrees. The right arm and
  // the gun both get it, so they tilt by the same angle.
  const qv::Quat kick = qv::Euler(-recoil, 0, 0);
  Blend(armLeft, armLeftRest_, armLeftCountingPosition, armLeftCountingRotation, countingWeight_, qv::kIdentity);
  Blend(armRight, armRightRest_, armRightCountingPosition, armRightCountingRotation, countingWeight_, kick);
  Blend(gun, gunRest_, gunCountingPosition, gunCountingRotation, countingWeight_, kick);
}

}  // namespace quorvix
