/*
 * Runs physics through game objects and their components, where the other physics tests talk to
 * bodies directly. The helpers build floors and characters in a World, RunFor steps it in display
 * frames, and the tests then read transforms, motors and counters. Frames last 1/60 s while the
 * checks reckon with physics steps of 0.02 s, so a transform may lag behind the motor by part of a
 * step. Tests that measure carrying first let the character settle and then compare distances
 * travelled from there.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/MotorDriverCallbacks.h"
#include "platform/physics/PhysicsMover.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A character that walks at 4 units a second along move and falls at 30 units per second squared.
// It is both a component and the motor's controller, so trigger events and motor callbacks land in
// the same object.
class Walker : public Component, public MotorDriverCallbacks {
 public:
  Vec3 move{0, 0, 1};
  int triggerEnters = 0;
  std::vector<std::string> groundTags;

  // The driver is used without a null check, so it must already be on the object when this runs.
  void Awake() override { GetComponent<MotorDriver>()->SetController(this); }
  void BeforeCharacterUpdate(float) override {}
  void UpdateRotation(Quat&, float) override {}
  void UpdateVelocity(Vec3& velocity, float deltaTime) override {
    MotorDriver& motor = *GetComponent<MotorDriver>();
    // The callback runs inside the motor's update, so the grounding read here is what the motor
    // has found so far, and the walking direction is bent along that ground.
    if (motor.GroundingStatus().isStableOnGround) {
      velocity = motor.GetDirectionTangentToSurface(move, motor.GroundingStatus().groundNormal) * 4.f;
    } else {
      velocity += Vec3(0, -30, 0) * deltaTime;
    }
  }
  void PostGroundingUpdate(float) override {}
  void AfterCharacterUpdate(float) override {}
  bool IsColliderValidForCollisions(Collider&) override { return true; }
  void OnGroundHit(Collider& collider, Vec3, Vec3, const HitStabilityReport&) override {
    // Tags are appended on each hit and never cleared; back() is therefore the latest ground
    // touched.
    groundTags.push_back(collider.tag());
  }
  void OnMovementHit(Collider&, Vec3, Vec3, HitStabilityReport&) override {}
  void ProcessHitStabilityReport(Collider&, Vec3, Vec3, Vec3, Quat, HitStabilityReport&) override {}
  void OnDiscreteCollisionDetected(Collider&) override {}
  void OnTriggerEnter(Collider&) override { ++triggerEnters; }
};

class TriggerCounter : public Component {
 public:
  int enters = 0;
  int exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

class Slide : public Component, public MoverController {
 public:
  void Awake() override { GetComponent<PhysicsMover>()->SetController(this); }
  // Moves the goal rather than the transform, leaving the motion itself to the mover. Scaling by
  // deltaTime keeps it at 2 units a second whatever the step length.
  void UpdateMovement(Vec3& goalPosition, Quat&, float deltaTime) override { goalPosition.x += 2.f * deltaTime; }
};

// Moves its object each frame through the transform alone, as tweens and scripted obstacles do.
class TransformSlide : public Component {
 public:
  // The distance is fixed per Update, so this is 2 units a second only while the world is stepped
  // by kFrame, as RunFor does.
  void Update() override { transform().SetPosition(transform().position() + Vec3(2.f * kFrame, 0, 0)); }
};

// Objects are built inside a construction scope, as scene files are: fields first, then creation.
GameObject& AddBox(World& world, const char* name, Vec3 position, Vec3 size, const char* tag = "Ground",
                   bool trigger = false) {
  // The scope closes on return, so a component that a test adds to the returned object comes after
  // the box has been created.
  World::ConstructionScope scope(world);
  GameObject& object = world.CreateObject(name);
  object.SetTag(tag);
  object.transform().SetPosition(position);
  auto& box = object.AddComponent<BoxCollider>();
  // A full size, not half extents: a floor of height 1 centred at y -0.5 has its top at y 0.
  box.size = size;
  box.isTrigger = trigger;
  return object;
}

Walker& AddCharacter(World& world, Vec3 position) {
  World::ConstructionScope scope(world);
  GameObject& object = world.CreateObject("Character");
  object.transform().SetPosition(position);
  auto& capsule = object.AddComponent<CapsuleCollider>();
  // Lifts the capsule one unit so that the object's origin can sit at the feet.
  capsule.center = Vec3(0, 1, 0);
  // Must be added before Walker, whose Awake looks the driver up.
  object.AddComponent<MotorDriver>();
  return object.AddComponent<Walker>();
}

void RunFor(World& world, float seconds) {
  // The sum of float frames may end just below or above the limit, so one frame more or less is
  // possible. At 2 units a second that is about 0.033, well inside the 0.1 the carrying tests
  // allow.
  for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
}

TEST(PhysicsComponents, CharacterWalksOnAColliderAndShowsItsPose) {
  World world;
  AddBox(world, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  // Starts half a unit up, so it first falls for about 0.18 s without forward speed. The remaining
  // 0.8 s at 4 units a second gives roughly 3.2 units, clear of the 2 required below.
  Walker& walker = AddCharacter(world, Vec3(0, 0.5f, 0));
  RunFor(world, 1.f);
  MotorDriver& motor = *walker.GetComponent<MotorDriver>();
  EXPECT_TRUE(motor.GroundingStatus().isStableOnGround);
  ASSERT_FALSE(walker.groundTags.empty());
  EXPECT_EQ(walker.groundTags.back(), "Ground");
  EXPECT_GT(walker.transform().position().z, 2.f);
  // Between steps the transform shows the interpolated pose, never ahead of the motor.
  EXPECT_LE(walker.transform().position().z, motor.TransientPosition().z + 1e-4f);
  // The lag is at most one physics step of walking: 4 * 0.02 = 0.08 units.
  EXPECT_GT(walker.transform().position().z, motor.TransientPosition().z - 4.f * 0.02f - 1e-4f);
}

TEST(PhysicsComponents, TriggerEventsReachComponentsOnBothObjects) {
  World world;
  AddBox(world, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  // Spans z 2.5 to 3.5. In three seconds the walker gets to about z 12, so it passes right through
  // and must leave as well as enter.
  GameObject& zone = AddBox(world, "Zone", Vec3(0, 1, 3), Vec3(4, 2, 1), "CheckPoint", true);
  auto& counter = zone.AddComponent<TriggerCounter>();
  Walker& walker = AddCharacter(world, Vec3(0, 0.01f, 0));
  RunFor(world, 3.f);
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(counter.exits, 1);
  EXPECT_EQ(walker.triggerEnters, 1);
}

TEST(PhysicsComponents, RigidbodyFallsAndItsTransformFollows) {
  World world;
  AddBox(world, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition(Vec3(0, 5, 0));
  ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  RunFor(world, 2.f);
  // No radius was set, so resting at 0.5 also pins the collider's default. The fall of 4.5 units
  // takes just under a second, which leaves the other second to settle.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  body.AddForce(Vec3(0, 0, 5), ForceMode::Impulse);
  RunFor(world, 0.5f);
  EXPECT_GT(ball.transform().position().z, 0.5f);
}

TEST(PhysicsComponents, MoverComponentCarriesTheCharacter) {
  World world;
  GameObject& deck = AddBox(world, "Deck", Vec3(0, -0.5f, 0), Vec3(6, 1, 6));
  // The mover has to come before Slide, which fetches it in Awake.
  deck.AddComponent<PhysicsMover>();
  deck.AddComponent<Slide>();
  Walker& walker = AddCharacter(world, Vec3(0, 0.01f, 0));
  // Standing still, the character can only gain x from the deck.
  walker.move = Vec3(0);
  RunFor(world, 0.2f);
  // The box began without a mover; adding one must have turned its body kinematic.
  EXPECT_EQ(PhysicsSystem::Of(world).physics().Type(deck.GetComponent<BoxCollider>()->body()), BodyType::Kinematic);
  float deckStart = deck.transform().position().x;
  float characterStart = walker.GetComponent<MotorDriver>()->TransientPosition().x;
  RunFor(world, 1.f);
  float deckMoved = deck.transform().position().x - deckStart;
  EXPECT_NEAR(deckMoved, 2.f, 0.1f);
  EXPECT_NEAR(walker.GetComponent<MotorDriver>()->TransientPosition().x - characterStart, deckMoved, 0.1f);
}

// A collider without a mover or rigid body, moved by its transform: a motion, so it carries its rider.
TEST(PhysicsComponents, ColliderMovedByItsTransformCarriesTheCharacter) {
  World world;
  GameObject& deck = AddBox(world, "Deck", Vec3(0, -0.5f, 0), Vec3(6, 1, 6));
  deck.AddComponent<TransformSlide>();
  Walker& walker = AddCharacter(world, Vec3(0, 0.01f, 0));
  walker.move = Vec3(0);
  RunFor(world, 0.2f);
  float deckStart = deck.transform().position().x;
  float characterStart = walker.GetComponent<MotorDriver>()->TransientPosition().x;
  RunFor(world, 1.f);
  float deckMoved = deck.transform().position().x - deckStart;
  EXPECT_NEAR(deckMoved, 2.f, 0.1f);
  EXPECT_NEAR(walker.GetComponent<MotorDriver>()->TransientPosition().x - characterStart, deckMoved, 0.1f);
}

TEST(PhysicsComponents, LayerChangesOfTheObjectApplyAtTheNextStep) {
  World world;
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  GameObject& door = AddBox(world, "Door", Vec3(0, 1, 0), Vec3(2, 2, 0.2f), "DoorDash");
  // Set through the physics world before the door changes layer, so the later layer change meets a
  // matrix that is no longer at its defaults.
  physics.physics().SetLayerCollision(0, 8, false);
  door.SetLayer(8);
  RunFor(world, 0.05f);
  // The body id is fetched after the run, so the check holds whether the step relabels the body or
  // replaces it. The next line makes sure the way back from body to collider survived too.
  EXPECT_EQ(physics.physics().Layer(door.GetComponent<BoxCollider>()->body()), 8);
  EXPECT_EQ(physics.ColliderOf(door.GetComponent<BoxCollider>()->body()), door.GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace qv
