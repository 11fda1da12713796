/*
 * Pins down how the physics world behaves when used directly, without components: forces, queries,
 * triggers, layers, body ids and shapes. Each test builds its own world, adds bodies through the
 * two helpers or a BodyDesc, and either queries at once or first steps by 0.02 s. Expected values
 * follow from the geometry or from simple mechanics, and the tolerances leave room for the solver.
 * Boxes are given by half extents throughout, so a box at y -0.5 with half height 0.5 has its top
 * at y 0.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/LayerMatrix.h"

namespace qv {
namespace {

// Leaves the body type at the default of BodyDesc; the tests use these boxes as scenery that does
// not move.
BodyId AddBox(PhysicsWorld& world, Vec3 center, Vec3 halfExtents, int layer = 0, bool trigger = false) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box(halfExtents);
  desc.position = center;
  desc.layer = layer;
  desc.isTrigger = trigger;
  return world.CreateBody(desc);
}

BodyId AddBall(PhysicsWorld& world, Vec3 center, float radius = 0.5f) {
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(radius);
  desc.type = BodyType::Dynamic;
  desc.position = center;
  desc.mass = 1;
  return world.CreateBody(desc);
}

TEST(PhysicsWorld, DefaultGravityAndBodiesFallUnderIt) {
  PhysicsWorld world;
  EXPECT_EQ(world.gravity(), Vec3(0, -9.81f, 0));
  BodyId ball = AddBall(world, Vec3(0, 10, 0));
  // Fifty steps of 0.02 s make one second, so the speed should equal the gravity figure.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_NEAR(world.LinearVelocity(ball).y, -9.81f, 0.05f);
  // Stronger gravity makes the switch visible: if it still acted on the ball, one step would add
  // 20 * 0.02 = 0.4 to the fall.
  world.SetGravity(Vec3(0, -20, 0));
  world.SetUseGravity(ball, false);
  Vec3 velocity = world.LinearVelocity(ball);
  world.Step(0.02f);
  EXPECT_NEAR(world.LinearVelocity(ball).y, velocity.y, 1e-4f);
}

TEST(PhysicsWorld, PushedBallRollsAndSlowsDown) {
  PhysicsWorld world;
  AddBox(world, Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50));
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.5f);
  desc.type = BodyType::Dynamic;
  desc.position = Vec3(0, 0.5f, 0);
  // The resistance that should slow the ball once it rolls without slipping.
  desc.rollingFriction = 0.05f;
  BodyId ball = world.CreateBody(desc);
  // Lets the contact with the floor settle before the push.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  world.AddForce(ball, Vec3(0, 0, 4), ForceMode::Impulse);
  for (int i = 0; i < 25; ++i) world.Step(0.02f);
  float earlySpeed = Magnitude(world.LinearVelocity(ball));
  // Also gives the next check its meaning, since a ball at rest would satisfy the rolling
  // condition trivially.
  EXPECT_GT(earlySpeed, 1.f);
  // Rolling, not sliding: spin about x matches the forward speed over the radius.
  EXPECT_NEAR(world.AngularVelocity(ball).x, world.LinearVelocity(ball).z / 0.5f, 0.3f);
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  EXPECT_LT(Magnitude(world.LinearVelocity(ball)), earlySpeed * 0.7f);
  EXPECT_GT(world.Position(ball).z, 2.f);
  EXPECT_NEAR(world.Position(ball).y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, ForceModesScaleByMassAsDocumented) {
  PhysicsWorld world;
  world.SetGravity(Vec3(0));
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, magnitude 10
  };
  // Force: 10 * 0.02 / 2 = 0.1. Impulse: 10 / 2 = 5. Acceleration ignores the mass: 10 * 0.02 =
  // 0.2. VelocityChange ignores mass and time: 10.
  for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Impulse, 5.f},
                        Case{ForceMode::Acceleration, 0.2f}, Case{ForceMode::VelocityChange, 10.f}}) {
    BodyId ball = AddBall(world, Vec3(0, 0, 0));
    world.SetMass(ball, 2);
    world.AddForce(ball, Vec3(10, 0, 0), c.mode);
    world.Step(0.02f);
    EXPECT_NEAR(world.LinearVelocity(ball).x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    // The next ball starts at the same point and must not meet this one.
    world.DestroyBody(ball);
  }
}

TEST(PhysicsWorld, RaycastHonoursLayersAndTriggers) {
  PhysicsWorld world;
  BodyId ground = AddBox(world, Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
  BodyId shelf = AddBox(world, Vec3(0, 2, 0), Vec3(1, 0.1f, 1), 5);
  BodyId zone = AddBox(world, Vec3(0, 4, 0), Vec3(1, 0.5f, 1), 0, true);
  // The zone's top at y 4.5 is nearer, but triggers are skipped unless asked for. The shelf's top
  // is at 2 + 0.1, hence the distance 10 - 2.1 = 7.9.
  auto hit = world.Raycast(Vec3(0, 10, 0), -axis::up, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, shelf);
  EXPECT_NEAR(hit->distance, 7.9f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-4f);
  // With bit 5 cleared the ray goes through the shelf and reaches the ground.
  hit = world.Raycast(Vec3(0, 10, 0), -axis::up, 20, kAllLayers & ~(1u << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ground);
  hit = world.Raycast(Vec3(0, 10, 0), -axis::up, 20, kAllLayers, TriggerQuery::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, zone);
  // Ends at y 5, half a unit above the highest box.
  EXPECT_FALSE(world.Raycast(Vec3(0, 10, 0), -axis::up, 5));
  auto all = world.RaycastAll(Vec3(0, 10, 0), -axis::up, 20, kAllLayers, TriggerQuery::Collide);
  ASSERT_EQ(all.size(), 3u);
  // The hits come nearest first: zone at 5.5, shelf at 7.9, ground at 10.
  EXPECT_EQ(all[0].body, zone);
  EXPECT_EQ(all[2].body, ground);
}

TEST(PhysicsWorld, OverlapsFindTouchingBodiesOnly) {
  PhysicsWorld world;
  BodyId a = AddBox(world, Vec3(0, 0, 0), Vec3(0.5f));
  BodyId b = AddBox(world, Vec3(3, 0, 0), Vec3(0.5f), 2);
  BodyId trigger = AddBox(world, Vec3(0, 0, 3), Vec3(0.5f), 0, true);
  struct Case {
    const char* name;
    std::vector<BodyId> found;
    std::vector<BodyId> expected;
  };
  // The queries run while this list is built. Box a ends at x 0.5 and b begins at 2.5: a sphere at
  // 1.5 with radius 0.5 covers 1 to 2 and misses both, while radius 1.2 covers 0.3 to 2.7 and
  // touches both.
  std::vector<Case> cases{
      {"sphere at a", world.OverlapSphere(Vec3(0, 0, 0.9f), 0.5f), {a}},
      {"sphere between", world.OverlapSphere(Vec3(1.5f, 0, 0), 0.5f), {}},
      {"big sphere", world.OverlapSphere(Vec3(1.5f, 0, 0), 1.2f), {a, b}},
      {"big sphere, layer 2 only", world.OverlapSphere(Vec3(1.5f, 0, 0), 1.2f, 1u << 2), {b}},
      {"box over trigger, ignored", world.OverlapBox(Vec3(0, 0, 3), Vec3(0.2f), kIdentity), {}},
      {"box over trigger, collide",
       world.OverlapBox(Vec3(0, 0, 3), Vec3(0.2f), kIdentity, kAllLayers, TriggerQuery::Collide),
       {trigger}},
      {"capsule across", world.OverlapCapsule(Vec3(0, 0, 0), Vec3(3, 0, 0), 0.1f), {a, b}},
  };
  for (Case& c : cases) {
    // Vectors compare in order, so the result itself has to come back sorted by id; only the
    // expected side is sorted here.
    std::sort(c.expected.begin(), c.expected.end());
    EXPECT_EQ(c.found, c.expected) << c.name;
  }
}

TEST(PhysicsWorld, SweepsStopAtTheFirstContact) {
  PhysicsWorld world;
  BodyId wall = AddBox(world, Vec3(0, 0, 5), Vec3(2, 2, 0.5f));
  auto sphere = world.SphereCast(Vec3(0, 0, 0), 0.5f, axis::forward, 10);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->body, wall);
  // The wall's near face is at z 4.5, and the sphere touches it when its centre is 0.5 short of
  // that. The normal points back at the caster.
  EXPECT_NEAR(sphere->distance, 4.f, 0.01f);
  EXPECT_NEAR(sphere->normal.z, -1.f, 1e-3f);
  // A diagonal sweep with a direction that is not of unit length. By the time the capsule reaches
  // z 4 it is at x -1, inside the wall's reach of 2 to either side.
  auto capsule = world.CapsuleCast(Vec3(3, -0.5f, 0), Vec3(3, 0.5f, 0), 0.5f, Vec3(-1, 0, 1), 10);
  EXPECT_TRUE(capsule);
  EXPECT_FALSE(world.SphereCast(Vec3(0, 0, 0), 0.5f, -axis::forward, 10));
}

TEST(PhysicsWorld, ClosestPointOnABody) {
  PhysicsWorld world;
  BodyId box = AddBox(world, Vec3(0, 0, 0), Vec3(1, 1, 1));
  Vec3 outside = world.ClosestPoint(box, Vec3(3, 0.5f, 0));
  EXPECT_NEAR(outside.x, 1.f, 1e-3f);
  EXPECT_NEAR(outside.y, 0.5f, 1e-3f);
  // A point inside the body is its own closest point, not one on the surface.
  EXPECT_EQ(world.ClosestPoint(box, Vec3(0.2f, 0, 0)), Vec3(0.2f, 0, 0));
}

TEST(PhysicsWorld, TriggerReportsEnterOnceAndExitOnce) {
  PhysicsWorld world;
  world.SetGravity(Vec3(0));
  BodyId zone = AddBox(world, Vec3(0, 0, 5), Vec3(1, 1, 1), 0, true);
  BodyId ball = AddBall(world, Vec3(0, 0, 0), 0.25f);
  world.SetLinearVelocity(ball, Vec3(0, 0, 5));
  std::vector<TriggerEvent> events;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    // Collected after each step, since the world reports the events of one step at a time. The
    // ball moves 0.1 per step, touches the zone at z 3.75 and leaves it at 6.25, so the hundred
    // steps cover both events.
    events.insert(events.end(), world.triggerEvents().begin(), world.triggerEvents().end());
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
  EXPECT_EQ(events[0].trigger, zone);
  EXPECT_EQ(events[0].other, ball);
  EXPECT_EQ(events[1].phase, TriggerPhase::Exit);
  // It passed through: triggers do not push.
  EXPECT_GT(world.Position(ball).z, 8.f);
}

TEST(PhysicsWorld, StaticTriggersIgnoreStaticBodies) {
  PhysicsWorld world;
  AddBox(world, Vec3(0), Vec3(1), 0, true);
  // The boxes overlap from x -0.5 to 1, so the empty list is not for want of contact.
  AddBox(world, Vec3(0.5f, 0, 0), Vec3(1));
  world.Step(0.02f);
  EXPECT_TRUE(world.triggerEvents().empty());
}

TEST(PhysicsWorld, LayerMatrixIsSymmetricAndStopsContacts) {
  LayerMatrix matrix;
  EXPECT_TRUE(matrix.Collide(3, 8));
  // Written as (8, 3) and read both ways round, which shows that one call sets both directions.
  matrix.SetCollision(8, 3, false);
  EXPECT_FALSE(matrix.Collide(3, 8));
  EXPECT_FALSE(matrix.Collide(8, 3));
  EXPECT_EQ(matrix.MaskFor(3), kAllLayers & ~(1u << 8));
  // Layers run from 0 to 31; anything outside collides with nothing.
  EXPECT_FALSE(matrix.Collide(-1, 0));
  EXPECT_FALSE(matrix.Collide(0, 32));

  PhysicsWorld world;
  AddBox(world, Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10), 8);
  BodyId ball = AddBall(world, Vec3(0, 1, 0));
  // Set after both bodies exist, so the change must reach bodies already in the world. In one
  // second the ball falls about 4.9 units, past the floor's underside at y -1.
  world.SetLayerCollision(0, 8, false);
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_LT(world.Position(ball).y, -1.f);
}

TEST(PhysicsWorld, StaleIdsAreHarmless) {
  PhysicsWorld world;
  BodyId box = AddBox(world, Vec3(0), Vec3(1));
  world.DestroyBody(box);
  BodyId reused = AddBox(world, Vec3(5, 0, 0), Vec3(1));
  // The slot is handed out again with the same index, so an index alone cannot tell the two bodies
  // apart.
  EXPECT_EQ(reused.index, box.index);
  EXPECT_FALSE(world.IsAlive(box));
  // Writing through the old id must leave the new owner of the slot alone, and reading through it
  // gives zero.
  world.SetPose(box, Vec3(100), kIdentity);
  EXPECT_EQ(world.Position(reused), Vec3(5, 0, 0));
  EXPECT_EQ(world.Position(box), Vec3(0));
}

TEST(PhysicsWorld, KinematicSwitchFreesADoorHalf) {
  PhysicsWorld world;
  AddBox(world, Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
  BodyDesc desc;
  desc.shape = ColliderShape::Box(Vec3(0.5f, 1, 0.1f));
  desc.type = BodyType::Kinematic;
  desc.position = Vec3(0, 3, 0);
  BodyId half = world.CreateBody(desc);
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  // Exact equality: a kinematic body takes no gravity at all.
  EXPECT_EQ(world.Position(half).y, 3.f);
  world.SetType(half, BodyType::Dynamic);
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  // Whether it ends upright with its centre at 1 or flat with it near 0.1, it is below 1.2.
  EXPECT_LT(world.Position(half).y, 1.2f);
}

TEST(PhysicsWorld, ShapesOfEveryKindCollide) {
  PhysicsWorld world;
  std::vector<Vec3> hull{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1},
                         {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};
  std::vector<Vec3> vertices{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Both triangles are wound so that (b - a) x (c - a) points up, towards the ray.
  std::vector<uint32_t> triangles{0, 2, 1, 0, 3, 2};
  struct Case {
    const char* name;
    ColliderShape shape;
    float topHeight;  // of the shape's highest point above its centre
  };
  std::vector<Case> cases{
      {"box", ColliderShape::Box(Vec3(1, 0.5f, 1)), 0.5f},
      {"sphere", ColliderShape::Sphere(0.7f), 0.7f},
      {"capsule", ColliderShape::Capsule(0.3f, 2), 1.f},
      {"cylinder", ColliderShape::Cylinder(0.5f, 1.2f), 0.6f},
      {"hull", ColliderShape::ConvexHull(hull), 1.01f},  // the hull keeps a 1 cm margin
      {"mesh", ColliderShape::TriangleMesh(vertices, triangles), 0.f},
  };
  for (const Case& c : cases) {
    BodyDesc desc;
    desc.shape = c.shape;
    desc.position = Vec3(0, 1, 0);
    BodyId body = world.CreateBody(desc);
    // The ray runs slightly off the axis, so round tops read a little low: the capsule's by about
    // 0.0085 and the sphere's by 0.0036, both within the 0.02 allowed.
    auto hit = world.Raycast(Vec3(0.05f, 5, 0.05f), -axis::up, 10);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->body, body) << c.name;
    EXPECT_NEAR(hit->point.y, 1 + c.topHeight, 0.02f) << c.name;
    // Keeps the next shape's ray from hitting this one.
    world.DestroyBody(body);
  }
}

}  // namespace
}  // namespace qv
