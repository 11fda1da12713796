/*
 * Checks when a particle player draws its effect, at what age and where its emitter sits. Tests
 * set the player up, call Play, advance the world in short frames and then read the last frame.
 * One draw stands for one cycle of the effect, not one particle, so a burst of ten gives a single
 * age.
 */
#include "platform/render/scene/ParticlePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace qv {
namespace {

class ParticlePlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    player.effect.count = 10;
    player.effect.lifetime = 1;
    // With no variation a particle lives exactly 1 s, so a cycle ends at emitDuration + 1 s and
    // the expected ages can be worked out.
    player.effect.lifetimeVariation = 0;
  }
  // Advances game time in frames short enough not to be clamped, and returns the ages drawn.
  std::vector<float> AgesAfter(float seconds) {
    // 0.25 s becomes 3 frames of about 0.083 s, which still add up to the time asked for.
    const int frames = static_cast<int>(std::ceil(seconds / 0.1f));
    for (int frame = 0; frame < frames; ++frame) world.Step(seconds / frames);
    std::vector<float> ages;
    for (const ParticleDraw& draw : system.frame().particles) ages.push_back(draw.age);
    return ages;
  }

  NullRenderer renderer;
  World world;
  RenderSystem& system = world.AddSystem<RenderSystem>(world, renderer);
  GameObject& object = world.CreateObject("effect");
  ParticlePlayer& player = object.AddComponent<ParticlePlayer>();
};

void ExpectAges(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "draw " << i;
}

TEST_F(ParticlePlayerTest, ABurstShowsFromPlayUntilItsLastParticleDies) {
  EXPECT_TRUE(AgesAfter(0.1f).empty()) << "nothing before Play";
  player.Play();
  ExpectAges(AgesAfter(0.25f), {0.25f});
  EXPECT_TRUE(player.IsAlive());
  ExpectAges(AgesAfter(0.5f), {0.75f});
  // 0.25 + 0.5 + 0.3 = 1.05 s, past the 1 s lifetime.
  EXPECT_TRUE(AgesAfter(0.3f).empty());
  EXPECT_FALSE(player.IsAlive());
}

TEST_F(ParticlePlayerTest, PlayRestartsFromAgeZero) {
  player.Play();
  AgesAfter(0.3f);
  player.Play();
  ExpectAges(AgesAfter(0.1f), {0.1f});
}

TEST_F(ParticlePlayerTest, AgeFollowsGameTime) {
  world.time().timeScale = 0.5f;
  player.Play();
  ExpectAges(AgesAfter(0.2f), {0.1f});
  world.time().timeScale = 0;
  SCOPED_TRACE("a paused game freezes its effects");
  ExpectAges(AgesAfter(0.2f), {0.1f});
}

TEST_F(ParticlePlayerTest, LoopingStartsACycleEveryEmissionPeriod) {
  struct Case {
    const char* name;
    float emitDuration;  // the effect lasts emitDuration + 1 s
    float elapsed;
    std::vector<float> ages;  // newest cycle first
  };
  // With emitDuration 0 cycles start 1 s apart, so 1.5 s shows one at age 0.5. With 0.5 they start
  // 0.5 s apart and last 1.5 s: at 2.2 s the ones from 1.0, 1.5 and 2.0 s are alive and those from
  // 0 and 0.5 s are over.
  const Case cases[] = {
      {"a burst repeats once the last one is over", 0, 1.5f, {0.5f}},
      {"a stream overlaps the cycles still alive", 0.5f, 1.2f, {0.2f, 0.7f, 1.2f}},
      {"old cycles leave once over", 0.5f, 2.2f, {0.2f, 0.7f, 1.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.effect.emitDuration = c.emitDuration;
    player.loop = true;
    player.Play();
    std::vector<float> ages = AgesAfter(c.elapsed);
    // Draws come oldest cycle first, while the table lists the newest first.
    std::reverse(ages.begin(), ages.end());
    ExpectAges(ages, c.ages);
  }
}

TEST_F(ParticlePlayerTest, StopLetsTheParticlesAlreadyOutFinish) {
  player.effect.emitDuration = 0.5f;
  player.loop = true;
  player.Play();
  AgesAfter(1.2f);
  player.Stop();
  // Stop keeps the cycles due at 1.5 s and later from starting. At 2.0 s the first two have ended,
  // and the third runs until 2.5 s.
  ExpectAges(AgesAfter(0.8f), {2.0f - 1.0f});  // only the third cycle, started at 1.0 s, is left
  EXPECT_TRUE(player.IsAlive());
  EXPECT_TRUE(AgesAfter(0.6f).empty());
  EXPECT_FALSE(player.IsAlive());
}

TEST_F(ParticlePlayerTest, TheEmitterIsPlacedByTheObjectOrWhereItWasPlayed) {
  struct Case {
    const char* name;
    ParticlePlayer::SimulationSpace space;
    Vec3 expectedPosition;
  };
  const Case cases[] = {
      {"local follows the object", ParticlePlayer::SimulationSpace::Local, {10, 1, 0}},
      {"world stays where played", ParticlePlayer::SimulationSpace::World, {0, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.simulationSpace = c.space;
    player.effect.position = {0, 1, 0};
    player.effect.direction = {0, 0, 1};
    // The quarter turn sends the effect's forward to the right, and (0, 1, 0) lands at (0, 1, 5).
    // Moving the object after Play then tells the two spaces apart: world keeps this pose, local
    // takes the later one.
    object.transform().SetPositionAndRotation({0, 0, 5}, AngleAxis(90, axis::up));
    player.Play();
    object.transform().SetPositionAndRotation({10, 0, 0}, kIdentity);
    world.Step(0.1f);
    ASSERT_EQ(system.frame().particles.size(), 1u);
    const ParticleEffect& placed = *system.frame().particles[0].effect;
    EXPECT_NEAR(glm::distance(placed.position, c.expectedPosition), 0, 1e-5f);
    const Vec3 expectedDirection = c.space == ParticlePlayer::SimulationSpace::World ? axis::right : axis::forward;
    EXPECT_NEAR(glm::distance(placed.direction, expectedDirection), 0, 1e-5f);
    EXPECT_EQ(placed.count, 10);
  }
}

TEST_F(ParticlePlayerTest, AnInactiveEffectDrawsNothing) {
  player.Play();
  object.SetActive(false);
  EXPECT_TRUE(AgesAfter(0.1f).empty());
}

}  // namespace
}  // namespace qv
