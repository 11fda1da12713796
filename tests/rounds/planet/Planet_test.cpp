#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "characters/CharacterBuilder.h"
#include "characters/CourseFixture.h"
#include "characters/CourseScene.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/PhysicsMover.h"
#include "platform/physics/SphereCollider.h"
#include "rounds/planet/Meteor.h"
#include "rounds/planet/MeteorTarget.h"
#include "rounds/planet/Orbit.h"
#include "rounds/planet/PlanetAI.h"
#include "rounds/planet/PlanetAIController.h"
#include "rounds/planet/PlanetManager.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

// The round's manager with its meteor and ring templates, a planet of scale 30 when asked for, and
// a player's character standing on top.
class PlanetRound : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    qv::World::ConstructionScope scope(world);
    meteorTemplate = &world.CreateObject("Meteor");
    meteorTemplate->SetActive(false);
    meteorTemplate->AddComponent<Meteor>();
    auto& trigger = meteorTemplate->AddComponent<qv::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.1f;
    ringTemplate = &world.CreateObject("Meteor Target");
    ringTemplate->SetActive(false);
    ringTemplate->AddComponent<MeteorTarget>().radiusCurve = qv::AnimationCurve::Linear(0, 7.56f, 1, 19.06f);
    player = &world.CreateObject("Player Character");
    player->transform().SetPosition({0, 15, 0});
    // Nobody to spawn: the aimed meteors lead the player.
    qv::GameObject& spawner = world.CreateObject("Pooler");
    spawner.AddComponent<Pooler>().SetEnabled(false);
    manager = &world.CreateObject("Planet Manager").AddComponent<PlanetManager>();
    manager->meteorTemplate = meteorTemplate;
    manager->meteorTargetTemplate = ringTemplate;
    manager->playerControllerTransform = &player->transform();
    manager->pooler = spawner.GetComponent<Pooler>();
  }

  Orbit& AddPlanet() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& planet = world.CreateObject("Planet");
    planet.SetTag("Ground");
    planet.transform().SetLocalScale(qv::Vec3(30));
    planet.AddComponent<qv::SphereCollider>().radius = 0.5f;
    planet.AddComponent<qv::PhysicsMover>();
    auto& orbit = planet.AddComponent<Orbit>();
    orbit.planetManager = manager;
    manager->orbit = &orbit;
    return orbit;
  }

  qv::GameObject& AddRing(qv::Vec3 position) {
    qv::GameObject& ring = qv::ObjectPool::Get().Spawn(*ringTemplate, nullptr);
    ring.transform().SetPosition(position);
    return ring;
  }

  // Meteors on their way, by their speed: each wave falls at its own.
  std::map<float, int> MeteorsBySpeed() {
    std::map<float, int> bySpeed;
    for (qv::GameObject* meteor : qv::ObjectPool::Get().Spawned(*meteorTemplate)) {
      ++bySpeed[meteor->GetComponent<Meteor>()->speed];
    }
    return bySpeed;
  }

  qv::GameObject* meteorTemplate = nullptr;
  qv::GameObject* ringTemplate = nullptr;
  qv::GameObject* player = nullptr;
  PlanetManager* manager = nullptr;
};

// The waves begin 7 s after the manager and follow each other every 10 s; wave w brings w + 20 sky
// meteors at 20 + 0.5 w units per second, and three aimed at the player while it lives, and
// narrows the bots' notice of rings to 11 - 0.4 w units.
TEST_F(PlanetRound, WavesGrowFasterAndDenserAndAimOnlyWhileThePlayerLives) {
  RunFor(6.9f);
  EXPECT_FALSE(manager->isPlayingGame);
  EXPECT_TRUE(MeteorsBySpeed().empty());
  RunFor(10.08f);  // wave 0 has spawned everything, wave 1 is about to start
  EXPECT_TRUE(manager->isPlayingGame);
  EXPECT_THAT(MeteorsBySpeed(), ::testing::ElementsAre(::testing::Pair(20.f, 23)));
  // Aimed at most 3 units ahead of the player at the top: within 11.3 degrees of the vertical,
  // where the sky meteors' directions seldom fall. Each stays on its line through the centre.
  int aimed = 0;
  for (qv::GameObject* meteor : qv::ObjectPool::Get().Spawned(*meteorTemplate)) {
    if (std::abs(qv::Normalized(meteor->transform().position()).y) > 0.98f) ++aimed;
  }
  EXPECT_EQ(aimed, 3);

  RunFor(40.5f);  // wave 5 has begun
  EXPECT_FLOAT_EQ(manager->meteorSpeed, 22.5f);
  EXPECT_FLOAT_EQ(manager->distanceDetectMeteor, 9.f);
  RunFor(9.45f);
  EXPECT_EQ(MeteorsBySpeed()[22.5f], 28);

  PlayerDataManager::Instance()->DinoList[PlayerDataManager::kPlayerIndex].Kill();
  RunFor(10.05f);
  EXPECT_EQ(MeteorsBySpeed()[23.f], 26);  // wave 6: sky meteors only
}

TEST_F(PlanetRound, TheShrinkStopsAtItsLimit) {
  Orbit& planet = AddPlanet();
  manager->isPlayingGame = true;
  RunFor(3);
  EXPECT_NEAR(planet.transform().localScale().x, 29.f, 0.05f);
  RunFor(50);
  EXPECT_EQ(planet.transform().localScale(), qv::Vec3(Orbit::kSmallestScale));
  // The body shrank with it.
  EXPECT_NEAR(planet.GetComponent<qv::Collider>()->bounds().extents.x, 7.5f, 0.05f);
}

TEST_F(PlanetRound, BotsRunFromTheOneOrTwoNearestRingsElseAnywhereOnTheSurface) {
  AddPlanet();
  const qv::Vec3 p{0, 15, 0};
  player->transform().SetPosition(p);
  for (int k = 0; k < 20; ++k) {
    EXPECT_NEAR(qv::Magnitude(manager->GetNewDestination(player->transform())), 15.f, 1e-3f);
  }
  EXPECT_FALSE(manager->SafeSpot(p).has_value());

  AddRing({12, 15, 0});  // beyond notice
  EXPECT_NEAR(qv::Magnitude(manager->GetNewDestination(player->transform())), 15.f, 1e-3f);
  AddRing({3, 15, 0});
  const qv::Vec3 fromOne = qv::Normalized(qv::Vec3(-3, 15, 0)) * 30.f;
  EXPECT_LT(qv::Distance(manager->GetNewDestination(player->transform()), fromOne), 1e-3f);
  // The player's side steps a stride off along the ground, away from it.
  EXPECT_LT(qv::Distance(*manager->SafeSpot(p), qv::Vec3(-PlanetManager::kSafeStride, 15, 0)), 1e-3f);
  AddRing({0, 15, 4});
  const qv::Vec3 fromTwo = qv::Normalized(qv::Vec3(-3, 15, -4)) * 30.f;
  EXPECT_LT(qv::Distance(manager->GetNewDestination(player->transform()), fromTwo), 1e-3f);
  // A ring as near as the nearest does not take its place; being nearer than the second, it takes
  // the second's: the two threats cancel across the bot, which runs straight on up.
  AddRing({-3, 15, 0});
  EXPECT_LT(qv::Distance(manager->GetNewDestination(player->transform()), qv::Vec3(0, 30, 0)), 1e-3f);
  // With the threats cancelling right underfoot, it still steps a stride off.
  EXPECT_NEAR(qv::Distance(*manager->SafeSpot(p), p), PlanetManager::kSafeStride, 1e-3f);
}

TEST_F(PlanetRound, AMeteorStrikesABotOnlyBeforeItHasExploded) {
  AddPlanet();
  auto& bot = CharacterBuilder::BuildBot<PlanetAIController, PlanetAI>(world, CharacterAnimatorController());
  bot.SetIndex(7);
  bot.gameObject().SetTag("DInos");
  bot.SetStartPosition({0, 15, 0});
  qv::GameObject& meteor = qv::ObjectPool::Get().Spawn(*meteorTemplate, nullptr);
  qv::GameObject& ring = AddRing({0, 1, 0});
  meteor.transform().SetPosition({0, 16, 0});
  meteor.GetComponent<Meteor>()->Initial(*manager, nullptr, 20, *ring.GetComponent<MeteorTarget>());
  qv::Collider& capsule = *bot.GetComponent<qv::Collider>();
  qv::Component& flight = *meteor.GetComponent<Meteor>();

  meteor.GetComponent<Meteor>()->isExplored = true;
  flight.OnTriggerEnter(capsule);
  EXPECT_TRUE(bot.gameObject().activeInHierarchy());
  EXPECT_TRUE(PlayerDataManager::Instance()->DinoList[7].Alive);

  meteor.GetComponent<Meteor>()->isExplored = false;
  flight.OnTriggerEnter(capsule);
  EXPECT_FALSE(bot.gameObject().activeInHierarchy());
  EXPECT_FALSE(PlayerDataManager::Instance()->DinoList[7].Alive);
}

// A meteor explodes where it meets the ground, scorching its ring, which keeps to the shrinking
// surface, and goes back to the pool 2 s later.
TEST_F(PlanetRound, AMeteorReachingTheGroundExplodesAndGoesBackToThePool) {
  Orbit& planet = AddPlanet();
  RunFor(14);
  const float surface = 0.5f * planet.transform().localScale().x;
  EXPECT_NEAR(surface, 0.5f * (30 - 7.f / 3), 0.05f);
  int landed = 0;
  for (qv::GameObject* meteor : qv::ObjectPool::Get().Spawned(*meteorTemplate)) {
    const float height = qv::Magnitude(meteor->transform().position()) - surface;
    const bool exploded = meteor->GetComponent<Meteor>()->isExplored;
    EXPECT_GT(height, 0.f);
    EXPECT_EQ(exploded, height < 1.5f) << "at " << height << " above the ground";
    landed += exploded ? 1 : 0;
  }
  EXPECT_GT(landed, 0);
  for (qv::GameObject* ring : qv::ObjectPool::Get().Spawned(*ringTemplate)) {
    EXPECT_NEAR(qv::Magnitude(ring->transform().position()), surface + 0.06f, 0.02f);
  }
  RunFor(11);  // wave 0's last meteor landed before 19.3 s
  EXPECT_EQ(MeteorsBySpeed().count(20.f), 0u);
}

// The shipped scene: the planet and its manager wired, at least fifty start places on it, and
// whatever the characters do while meteors fall and the planet shrinks, none leaves it for space.
class PlanetScene : public CourseScene {
 protected:
  void SetUp() override {
    qv::Random::InitState(5);
    world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    LoadCourse("Planet");
  }
};

TEST_F(PlanetScene, HoldsEveryCharacterOnThePlanetWhileItShrinks) {
  ASSERT_THAT(errors, IsEmpty());
  auto* manager = world.FindObjectOfType<PlanetManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->orbit && manager->meteorTemplate && manager->meteorTargetTemplate &&
              manager->psPlayerDeadTemplate);
  EXPECT_GE(Tagged("StartingPoint").size(), 50u);
  EXPECT_EQ(world.FindObjectOfType<DestinationManager>()->currentMap, Map::Planet);
  const qv::Transform& planet = manager->orbit->transform();
  world.Step(kFrame);  // the spawner's scene start
  std::vector<qv::MotorDriver*> characters = world.FindObjectsOfType<qv::MotorDriver>();
  ASSERT_EQ(characters.size(), 50u);
  // The planet pulls with a constant strength, so no jump goes higher than its whole speed (10 up,
  // 13 along at most) can lift it, whatever the size of the planet.
  const float highestJump = (10 * 10 + 13 * 13) / (2 * manager->orbit->GravityStrength);
  for (float t = 0; t < 100; t += 0.5f) {
    for (float s = 0; s < 0.5f; s += kFrame) world.Step(kFrame);
    const float surface = 0.5f * planet.localScale().x;
    for (const qv::MotorDriver* motor : characters) {
      if (!motor->isActiveAndEnabled()) continue;
      const float height = qv::Magnitude(motor->TransientPosition() - planet.position()) - surface;
      ASSERT_GT(height, -0.1f) << motor->gameObject().name() << " at " << t << " s";
      ASSERT_LT(height, highestJump) << motor->gameObject().name() << " at " << t << " s";
    }
  }
  EXPECT_EQ(planet.localScale().x, Orbit::kSmallestScale);
}

}  // namespace
}  // namespace quorvix::test
