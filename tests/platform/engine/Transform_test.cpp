/*
 * Builds small object trees in a fresh World for each test and checks the poses read back through
 * Transform, then does the same for object reuse through ObjectPool. Expected positions are worked
 * out by hand from parent rotation, scale and offset, and compared with a small tolerance because
 * they come out of float rotations. Identity checks compare addresses, since the point there is
 * which object is returned, not what it looks like.
 */
#include <gtest/gtest.h>

#include "platform/engine/ObjectPool.h"
#include "platform/engine/World.h"

namespace qv {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentTranslationRotationAndScale) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 2});
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vec3(2));

  // The yaw of 90 turns the child's local +z into world +x and the scale of 2 stretches its offset
  // of 2 to 4, so x is 10 + 4 = 14.
  ExpectNear(child.transform().position(), {14, 0, 0});
  ExpectNear(child.transform().forward(), axis::right);
  ExpectNear(child.transform().lossyScale(), Vec3(2));
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 2});
}

TEST(TransformTest, ReparentingKeepsWorldPoseUnlessAsked) {
  World world;
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  a.transform().SetPosition({5, 0, 0});
  b.transform().SetPosition({1, 2, 3});
  uint64_t before = b.transform().version();
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().position(), {1, 2, 3});
  // The world pose is kept by rewriting the local one: {1, 2, 3} - {5, 0, 0} = {-4, 2, 3}.
  ExpectNear(b.transform().localPosition(), {-4, 2, 3});
  // With false the local values stay as they are, so {-4, 2, 3} is now read as a world position.
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), {-4, 2, 3});
  EXPECT_GT(b.transform().version(), before);
  a.transform().SetParent(&a.transform());  // refused: cannot parent to itself
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(TransformTest, FindAndSiblingOrder) {
  World world;
  GameObject& root = world.CreateObject("Root");
  GameObject& model = world.CreateObject("Model", &root.transform());
  GameObject& head = world.CreateObject("Head", &model.transform());
  GameObject& tail = world.CreateObject("Tail", &model.transform());
  EXPECT_EQ(root.transform().Find("Model/Head"), &head.transform());
  EXPECT_EQ(root.transform().Find("Model/Wing"), nullptr);
  // Moving Tail to index 0 pushes Head from 0 to 1.
  tail.transform().SetAsFirstSibling();
  EXPECT_EQ(&model.transform().GetChild(0), &tail.transform());
  EXPECT_EQ(head.transform().GetSiblingIndex(), 1);
}

TEST(TransformTest, RotateAroundAndLookAt) {
  World world;
  Transform& t = world.CreateObject().transform();
  t.SetPosition({1, 0, 0});
  t.RotateAround(Vec3(0), axis::up, 90);
  // A positive turn about up takes +x to -z, the same sense in which it takes +z to +x.
  ExpectNear(t.position(), {0, 0, -1});
  t.LookAt({0, 0, 5});
  ExpectNear(t.forward(), axis::forward);
  t.Rotate({0, 90, 0});
  ExpectNear(t.forward(), axis::right);
}

TEST(ObjectPoolTest, RecycledObjectsAreReused) {
  World world;
  GameObject& original = world.CreateObject("Cylinder");
  GameObject& container = world.CreateObject("Container");
  ObjectPool& pool = ObjectPool::Get();
  GameObject& first = pool.Spawn(original, &container.transform(), {1, 0, 0}, kIdentity);
  GameObject& second = pool.Spawn(original, &container.transform());
  EXPECT_NE(&first, &second);
  EXPECT_EQ(pool.Spawned(original).size(), 2u);
  pool.Recycle(first);
  EXPECT_FALSE(first.activeSelf());
  // The next Spawn must hand back the recycled object itself, so the addresses are equal.
  EXPECT_EQ(&pool.Spawn(original, &container.transform()), &first);
  pool.RecycleAll(original);
  EXPECT_TRUE(pool.Spawned(original).empty());
}

}  // namespace
}  // namespace qv
