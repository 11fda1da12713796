#pragma once
// The watcher's homing shot: it turns to its target every physics step, flies at `speed` and, on
// reaching it, runs its action and bursts.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/scene/ParticlePlayer.h"

namespace quorvix {

class StatuesBullet : public qv::Component {
 public:
  static constexpr float kMuzzleSeconds = 1.5f;
  static constexpr float kImpactSeconds = 3.5f;
  static constexpr float kHitRadius = 0.6f;  // units from the target's middle that count as a hit
  static constexpr float kAimHeight = 1;     // the target's middle above its feet

  qv::Ref<qv::ParticlePlayer> impactParticle;
  qv::Ref<qv::ParticlePlayer> muzzleParticle;
  float speed = 100;  // units per second
  qv::Ref<qv::Transform> targetTransform;
  std::function<void()> onHit;

  void Initial(qv::Transform& target, std::function<void()> hit);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void Hit();
};

}  // namespace quorvix
