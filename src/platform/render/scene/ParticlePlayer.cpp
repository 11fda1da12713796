/*
 * Plays a particle effect once or in repeated cycles, working everything out from the time since
 * Play instead of stepping particles. Play stores the start time and placement, Stop fixes the
 * last cycle, and AppendDraws emits one draw for each cycle that still has time left, differing
 * only in age.
 */
#include "platform/render/scene/ParticlePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

// The effect struct belongs to the renderer, which knows nothing of scene files; it registers here
// with the component that holds it.
QV_STRUCT(ParticleEffect, fields.Add("position", &ParticleEffect::position)
                              .Add("direction", &ParticleEffect::direction)
                              .Add("spreadDegrees", &ParticleEffect::spreadDegrees)
                              .Add("count", &ParticleEffect::count)
                              .Add("emitDuration", &ParticleEffect::emitDuration)
                              .Add("lifetime", &ParticleEffect::lifetime)
                              .Add("lifetimeVariation", &ParticleEffect::lifetimeVariation)
                              .Add("speed", &ParticleEffect::speed)
                              .Add("speedVariation", &ParticleEffect::speedVariation)
                              .Add("drag", &ParticleEffect::drag)
                              .Add("gravity", &ParticleEffect::gravity)
                              .Add("colors", &ParticleEffect::colors)
                              .Add("endTint", &ParticleEffect::endTint)
                              .Add("startSize", &ParticleEffect::startSize)
                              .Add("endSize", &ParticleEffect::endSize)
                              .Add("seed", &ParticleEffect::seed)
                              .Add("texture", &ParticleEffect::texture));
using SimulationSpace = ParticlePlayer::SimulationSpace;
QV_ENUM(SimulationSpace, {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World});
QV_COMPONENT(ParticlePlayer, fields.Add("effect", &ParticlePlayer::effect)
                                 .Add("sharedEffect", &ParticlePlayer::sharedEffect)
                                 .Add("loop", &ParticlePlayer::loop)
                                 .Add("simulationSpace", &ParticlePlayer::simulationSpace));

namespace {
// Keeps an effect of zero length from starting a cycle every frame forever.
constexpr float kShortestPeriod = 1e-3f;


// Copied from one default effect: built in place, GCC 12 reports its colour list as maybe
// uninitialised.
const ParticleEffect& DefaultEffect() {
  static const ParticleEffect effect;
  return effect;
}
}  // namespace

ParticlePlayer::ParticlePlayer() : effect(DefaultEffect()) {}

void ParticlePlayer::Awake() {
  // Overwrites whatever effect held, so changes to effect made before Awake are lost when a shared
  // one is set.
  if (sharedEffect) effect = *sharedEffect;
}

// Calling it again restarts from age 0: cycles still running are dropped and an earlier Stop is
// forgotten.
void ParticlePlayer::Play() {
  startTime_ = world().time().time;
  playedAt_ = transform().localToWorldMatrix();
  // A negative value means no Stop has been asked for.
  stoppedAfterCycle_ = -1;
  playing_ = true;
}

void ParticlePlayer::Stop() {
  // A second Stop must not move the end to a later cycle.
  if (!playing_ || stoppedAfterCycle_ >= 0) return;
  // playing_ stays true so that the cycle in progress can finish; only new cycles are held back.
  stoppedAfterCycle_ = LastCycle(Age());
}

float ParticlePlayer::Age() const { return static_cast<float>(world().time().time - startTime_); }

float ParticlePlayer::EmissionPeriod() const {
  // With an emitDuration the next cycle begins as soon as emission ends, so cycles can overlap. A
  // burst repeats only after its full duration.
  return std::max(effect.emitDuration > 0 ? effect.emitDuration : effect.Duration(), kShortestPeriod);
}

// Index of the newest cycle begun: with a period of 2 s, age 5 gives floor(2.5) = 2. A player that
// does not loop has just cycle 0.
int64_t ParticlePlayer::LastCycle(float age) const {
  if (!loop) return 0;
  const auto started = static_cast<int64_t>(std::floor(age / EmissionPeriod()));
  return stoppedAfterCycle_ >= 0 ? std::min(started, stoppedAfterCycle_) : started;
}

bool ParticlePlayer::IsAlive() const {
  if (!playing_) return false;
  const float age = Age();
  // The newest cycle is the last to end, so checking it alone is enough.
  return age - static_cast<float>(LastCycle(age)) * EmissionPeriod() < effect.Duration();
}

void ParticlePlayer::AppendDraws(const Mat4& objectToWorld, std::vector<ParticleDraw>& out) {
  if (!playing_) return;
  const float age = Age();
  const float period = EmissionPeriod();
  const float duration = effect.Duration();
  const int64_t last = LastCycle(age);
  // Oldest cycle whose age is still below the duration. With period 1, duration 2.5 and age 5 this
  // is floor(2.5) + 1 = 3, so cycles 3, 4 and 5 are drawn at ages 2, 1 and 0.
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor((age - duration) / period)) + 1);
  // True once the final cycle has run out, after Stop or without looping.
  if (first > last) return;

  // World keeps the effect where the object was when Play was called; Local follows the matrix
  // passed in.
  const Mat4& placement = simulationSpace == SimulationSpace::World ? playedAt_ : objectToWorld;
  placed_ = effect;  // copy-assignment keeps the colour list's memory
  placed_.position = Vec3(placement * Vec4(effect.position, 1));
  // The 0 leaves translation out of a direction, and normalizing removes the object's scale.
  placed_.direction = Normalized(Vec3(placement * Vec4(effect.direction, 0)));
  for (int64_t cycle = first; cycle <= last; ++cycle) {
    // The draws of one call share placed_, so they must be used before the next AppendDraws on
    // this player and while it exists.
    out.push_back({.effect = &placed_, .age = age - static_cast<float>(cycle) * period});
  }
}

void ParticlePlayer::OnEnable() { EnabledComponents<ParticlePlayer>::Add(this); }
void ParticlePlayer::OnDisable() { EnabledComponents<ParticlePlayer>::Remove(this); }

}  // namespace qv
