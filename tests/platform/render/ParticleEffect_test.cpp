/*
 * Checks particles that are computed from the effect's settings, its seed and a time, with no
 * state carried from step to step. Evaluate can therefore be asked for any moment directly, and it
 * replaces the content of the vector it is given.
 */
#include "platform/render/ParticleEffect.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A lifetime of 1 with a variation of 0.2 gives lives between 0.8 and 1.2, which the times used
// below rely on.
ParticleEffect Burst() {
  ParticleEffect effect;
  effect.position = {1, 2, 3};
  effect.count = 40;
  effect.lifetime = 1;
  effect.lifetimeVariation = 0.2f;
  effect.colors = {colors::red, colors::blue};
  effect.seed = 7;
  return effect;
}

TEST(ParticleEffectTest, SameSeedSameParticlesOtherSeedOtherParticles) {
  ParticleEffect effect = Burst();
  std::vector<Particle> a, b, c;
  effect.Evaluate(0.4f, a);
  effect.Evaluate(0.4f, b);
  effect.seed = 8;
  effect.Evaluate(0.4f, c);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleEffectTest, ParticlesLiveTheirLifetimeThenTheEffectIsOver) {
  ParticleEffect effect = Burst();
  std::vector<Particle> alive;
  effect.Evaluate(0, alive);
  EXPECT_EQ(alive.size(), 40u);
  // No time has passed, so no particle has left the origin of the effect yet.
  for (const Particle& p : alive) EXPECT_EQ(p.position, effect.position);
  effect.Evaluate(0.79f, alive);  // nobody's lifetime is below 0.8
  EXPECT_EQ(alive.size(), 40u);
  // At the base lifetime, particles with a shorter life are gone and those with a longer one
  // remain.
  effect.Evaluate(1.0f, alive);
  EXPECT_GT(alive.size(), 0u);
  EXPECT_LT(alive.size(), 40u);
  effect.Evaluate(effect.Duration(), alive);
  EXPECT_TRUE(alive.empty());
}

TEST(ParticleEffectTest, EmissionSpreadOverADurationReleasesParticlesInTurn) {
  ParticleEffect effect = Burst();
  // Forty particles over 2 seconds is one every 0.05. At 0.01 only the first is out; by 1.01 about
  // half have been released and a few of the oldest may have died.
  effect.emitDuration = 2;
  std::vector<Particle> alive;
  effect.Evaluate(0.01f, alive);
  EXPECT_EQ(alive.size(), 1u);
  effect.Evaluate(1.01f, alive);
  EXPECT_GT(alive.size(), 10u);
  // Emission and base lifetime add up to 3; lives lengthened by the variation carry the effect
  // past that.
  EXPECT_GT(effect.Duration(), 3.f);
}

TEST(ParticleEffectTest, DirectionStaysInsideTheCone) {
  ParticleEffect effect = Burst();
  effect.direction = {1, 0, 0};
  effect.spreadDegrees = 20;
  // Without gravity a particle stays on its launch line, so its offset from the origin still shows
  // the launch direction.
  effect.gravity = {0, 0, 0};
  std::vector<Particle> alive;
  effect.Evaluate(0.5f, alive);
  ASSERT_FALSE(alive.empty());
  for (const Particle& p : alive) EXPECT_LE(Angle(p.position - effect.position, {1, 0, 0}), 20.01f);
}

TEST(ParticleEffectTest, DragSettlesParticlesAtTheirFallSpeed) {
  ParticleEffect effect = Burst();
  effect.drag = 4;
  effect.lifetime = 10;
  effect.lifetimeVariation = 0;
  std::vector<Particle> early, late;
  effect.Evaluate(5, early);
  effect.Evaluate(6, late);
  // With a lifetime of 10 and no variation nobody dies, so index 0 is the same particle in both
  // lists.
  ASSERT_EQ(early.size(), late.size());
  // Terminal speed under drag k is |g| / k; by 5 s the launch speed is gone.
  EXPECT_NEAR(late[0].position.y - early[0].position.y, -9.81f / 4, 1e-2f);
  EXPECT_NEAR(late[0].position.x, early[0].position.x, 1e-3f);
}

TEST(ParticleEffectTest, ColourAndSizeChangeOverLife) {
  ParticleEffect effect = Burst();
  effect.lifetimeVariation = 0;
  effect.startSize = 1;
  effect.endSize = 0;
  std::vector<Particle> alive;
  effect.Evaluate(0.5f, alive);
  ASSERT_FALSE(alive.empty());
  bool sawRed = false, sawBlue = false;
  for (const Particle& p : alive) {
    // Halfway through life the size lies midway between 1 and 0, and the alpha has faded to half
    // as well.
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    // Each particle takes one of the two colours. If all of them blended from red to blue, none
    // would exceed 0.9 in either channel at this point.
    sawRed |= p.color.r > 0.9f;
    sawBlue |= p.color.b > 0.9f;
  }
  EXPECT_TRUE(sawRed && sawBlue);
}

}  // namespace
}  // namespace qv
