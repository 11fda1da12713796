// Characters on a ball: with an up centre the motor keeps them upright on it, walking along its
// surface, carried by its turn and lowered as it shrinks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "MotorTestScene.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PlatformMover.h"

namespace qv::test {
namespace {

constexpr float kPlanetRadius = 10.f;

// Walks straight ahead, pulled towards the centre of the ball.
class PlanetWalker : public WalkController {
 public:
  explicit PlanetWalker(CharacterMotor& motor) : WalkController(motor), motor_(motor) {}
  bool walking = true;
  void UpdateVelocity(Vec3& velocity, float deltaTime) override {
    gravity = -motor_.CharacterUp() * 30.f;
    move = walking ? motor_.CharacterForward() : Vec3(0);
    WalkController::UpdateVelocity(velocity, deltaTime);
  }

 private:
  CharacterMotor& motor_;
};

struct Planet {
  MotorScene scene{Vec3(0.1f)};
  BodyId ball;
  Planet() {
    scene.world.DestroyBody(scene.floor);
    BodyDesc desc;
    desc.shape = ColliderShape::Sphere(kPlanetRadius);
    desc.type = BodyType::Kinematic;
    ball = scene.world.CreateBody(desc);
  }
  // A character standing at the surface point in direction, facing along forward.
  std::unique_ptr<CharacterMotor> AddCharacter(Vec3 direction, Vec3 forward) {
    Vec3 up = Normalized(direction);
    auto motor = std::make_unique<CharacterMotor>(scene.world, MotorSettings{}, up * (kPlanetRadius + 0.01f),
                                                  LookRotation(forward, up));
    motor->SetUpCentre(Vec3(0));
    return motor;
  }
  float Height(const CharacterMotor& motor) const { return Magnitude(motor.TransientPosition()); }
};

TEST(RoundGround, CharactersWalkAroundTheBallAndComeBackToTheirStart) {
  Planet planet;
  struct Start {
    Vec3 direction, forward;
  };
  std::vector<Start> starts{{axis::up, axis::forward},
                            {axis::right, axis::up},
                            {Vec3(0, -1, 0), axis::right},
                            {Normalized(Vec3(1, 1, -1)), Normalized(Vec3(1, -1, 0))}};
  std::vector<std::unique_ptr<CharacterMotor>> motors;
  std::vector<std::unique_ptr<PlanetWalker>> walkers;
  for (const Start& start : starts) {
    motors.push_back(planet.AddCharacter(start.direction, start.forward));
    walkers.push_back(std::make_unique<PlanetWalker>(*motors.back()));
  }
  // One lap is 2 pi r = 62.8 m at 5 m/s: 12.57 s, 628 steps.
  int lapSteps = static_cast<int>(std::round(2.f * glm::pi<float>() * kPlanetRadius / 5.f / kStep));
  float farthest = 0;
  for (int i = 0; i < lapSteps; ++i) {
    planet.scene.Run(1);
    for (size_t c = 0; c < motors.size(); ++c) {
      const CharacterMotor& motor = *motors[c];
      ASSERT_NEAR(planet.Height(motor), kPlanetRadius, 0.05f) << "character " << c << " at step " << i;
      ASSERT_TRUE(motor.GroundingStatus().isStableOnGround) << "character " << c << " at step " << i;
      ASSERT_GT(glm::dot(motor.CharacterUp(), Normalized(motor.TransientPosition())), 0.999f);
      farthest = std::max(farthest, Magnitude(motor.TransientPosition() - starts[c].direction * kPlanetRadius));
    }
  }
  EXPECT_GT(farthest, 1.9f * kPlanetRadius);  // they went round, not on the spot
  for (size_t c = 0; c < motors.size(); ++c) {
    EXPECT_LT(Magnitude(motors[c]->TransientPosition() - starts[c].direction * kPlanetRadius), 0.6f) << c;
  }
}

TEST(RoundGround, TurningShrinkingBallCarriesItsRidersDownWithIt) {
  Planet planet;
  PlatformMover mover(planet.scene.world, planet.ball);
  struct Spin : MoverController {
    void UpdateMovement(Vec3&, Quat& rotation, float deltaTime) override {
      rotation = Euler(Vec3(0, 0, 10.f * deltaTime)) * rotation;
    }
  } spin;
  mover.SetController(&spin);
  auto motor = planet.AddCharacter(axis::up, axis::forward);
  PlanetWalker walker(*motor);
  walker.walking = false;
  float radius = kPlanetRadius;
  for (int i = 0; i < 500; ++i) {
    radius = std::max(radius - 0.01f, 7.f);
    planet.scene.world.SetShape(planet.ball, ColliderShape::Sphere(radius));
    planet.scene.Run(1);
    ASSERT_NEAR(planet.Height(*motor), radius, 0.05f) << i;
  }
  // 10 degrees a second about z for 10 s: the rider went round with it by 100 degrees.
  Vec3 direction = Normalized(motor->TransientPosition());
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(direction, axis::up))), 100.f, 2.f);
  EXPECT_GT(glm::dot(motor->CharacterUp(), direction), 0.999f);
}

}  // namespace
}  // namespace qv::test
