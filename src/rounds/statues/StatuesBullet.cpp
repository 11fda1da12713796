#include "rounds/statues/StatuesBullet.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace quorvix {

QV_COMPONENT(StatuesBullet, fields.Add("impactParticle", &StatuesBullet::impactParticle)
                                .Add("muzzleParticle", &StatuesBullet::muzzleParticle)
                                .Add("speed", &StatuesBullet::speed));

namespace {

// A copy of the effect at `position`, played and gone after `seconds`.
void PlayCopy(qv::World& world, qv::ParticlePlayer& effect, qv::Vec3 position, float seconds) {
  qv::GameObject& copy = world.Instantiate(effect.gameObject(), position, qv::kIdentity);
  copy.SetActive(true);
  if (auto* player = copy.GetComponent<qv::ParticlePlayer>()) player->Play();
  world.Destroy(copy, seconds);
}

}  // namespace

void StatuesBullet::Start() {
  if (muzzleParticle) PlayCopy(world(), *muzzleParticle, transform().position(), kMuzzleSeconds);
}

void StatuesBullet::Initial(qv::Transform& target, std::function<void()> hit) {
  targetTransform = &target;
  onHit = std::move(hit);
  transform().SetRotation(qv::LookRotation(target.position() + qv::Vec3(0, kAimHeight, 0) - transform().position()));
}

// It homes as a body set to its forward speed each step would; moved here so that no step can
// carry it past a target it is about to reach.
void StatuesBullet::FixedUpdate() {
  if (!targetTransform) return;
  const qv::Vec3 aim = targetTransform->position() + qv::Vec3(0, kAimHeight, 0);
  const qv::Vec3 toTarget = aim - transform().position();
  const float step = speed * qv::Time::FixedDeltaTime();
  if (qv::Magnitude(toTarget) <= step + kHitRadius) {
    transform().SetPosition(aim);
    Hit();
    return;
  }
  transform().SetRotation(qv::LookRotation(toTarget));
  transform().SetPosition(transform().position() + qv::Normalized(toTarget) * step);
}

void StatuesBullet::Hit() {
  targetTransform = nullptr;
  if (onHit) onHit();
  if (impactParticle) PlayCopy(world(), *impactParticle, transform().position(), kImpactSeconds);
  world().Destroy(gameObject());
}

}  // namespace quorvix
