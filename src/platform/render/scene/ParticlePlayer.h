#pragma once
// Plays a particle effect at its object: confetti, splashes, explosions, trails, emotes. The age
// follows game time, so a paused game freezes its effects. An effect is a pure function of its
// age, so a player keeps no particles: looping starts a new cycle of the effect every emission
// period (the emit duration, or the whole effect for bursts) and draws the cycles still alive.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/RenderFrame.h"

namespace qv {

class ParticlePlayer : public Component {
 public:
  // Local: the particles move with the object. World: they stay where the effect was played
  // (a splash where a character fell in, a burst where it was hit).
  enum class SimulationSpace { Local, World };

  // Out of line: GCC's inliner reports the effect's colour list as maybe-uninitialised otherwise.
  ParticlePlayer();

  ParticleEffect effect;  // position and direction in the object's space
  bool loop = false;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // An effect file by name (assets/effects): when set, the player copies it into effect on waking.
  std::shared_ptr<const ParticleEffect> sharedEffect;

  // Starts the effect from age 0, dropping what an earlier play still shows.
  void Play();
  // No new cycle starts; particles already out live their lives.
  void Stop();
  // Something of the effect is still to be seen.
  bool IsAlive() const;
  float Age() const;  // game seconds since Play

  // The effect placed in the world (objectToWorld: the object's rendered matrix), once per cycle
  // alive. The draws point into this player: they are valid until it is next placed or destroyed.
  void AppendDraws(const Mat4& objectToWorld, std::vector<ParticleDraw>& out);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float EmissionPeriod() const;
  int64_t LastCycle(float age) const;

  ParticleEffect placed_;
  Mat4 playedAt_{1};
  double startTime_ = 0;
  int64_t stoppedAfterCycle_ = -1;  // -1 while emitting
  bool playing_ = false;
};

}  // namespace qv
