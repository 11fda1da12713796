/*
 * Checks a belt of three elements that move forward, sink at the far end and reappear at the near
 * end. SetUp builds the belt, which measures its loop from its first and last child elements and
 * hands its speed to each of them. The tests then step the world and read the elements' physics
 * positions in the belt's own space, so the root's offset drops out of the numbers.
 */
#include "characters/obstacles/ConveyorBelt.h"

#include <algorithm>

#include "ObstacleWorld.h"
#include "characters/obstacles/ConveyorBeltElement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix {
namespace {

// Three elements, the far end first: local z 2, 1, 0. The first sits higher than the others.
class ConveyorBeltTest : public ObstacleWorld {
 protected:
  void SetUp() override {
    // The belt component is added before its elements exist. The scope holds back its wake-up
    // until SetUp ends, when all three children can be found and measured.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = Object("Belt");
    root.transform().SetPosition(qv::Vec3(10, 2, 5));
    belt = &root.AddComponent<ConveyorBelt>();
    const float heights[] = {0.3f, 0.1f, 0.1f};
    for (int i = 0; i < 3; ++i) {
      qv::GameObject& element = Object("Element", &root.transform());
      element.transform().SetLocalPosition(qv::Vec3(0, heights[i], 2.f - i));
      element.AddComponent<qv::BoxCollider>().size = qv::Vec3(4, 0.2f, 0.9f);
      element.AddComponent<qv::PhysicsMover>();
      elements[i] = &element.AddComponent<ConveyorBeltElement>();
    }
  }

  qv::Vec3 Local(int i) { return belt->transform().InverseTransformPoint(elements[i]->GetComponent<qv::PhysicsMover>()->position()); }

  ConveyorBelt* belt = nullptr;
  ConveyorBeltElement* elements[3] = {};
};

TEST_F(ConveyorBeltTest, MeasuresTheLoopFromItsFirstAndLastElement) {
  ASSERT_EQ(belt->conveyorBelts.size(), 3u);
  EXPECT_EQ(belt->conveyorBelts[0].Get(), elements[0]);
  EXPECT_FLOAT_EQ(belt->destroyLocalPosZ, 2);
  // The sink depth is half a unit below the first element's own height: 0.3 - 0.5 = -0.2.
  EXPECT_FLOAT_EQ(belt->destroyLocalPosY, 0.3f - 0.5f);
  EXPECT_FLOAT_EQ(belt->respawnLocalPosZ, 0);
  for (ConveyorBeltElement* element : elements) EXPECT_FLOAT_EQ(element->speedMove, belt->speedMove);
}

TEST_F(ConveyorBeltTest, ElementsTravelForwardAlongTheTop) {
  RunUntil(0.1);
  float z = Local(2).z;
  RunUntil(0.3);
  EXPECT_NEAR(Local(2).z - z, 0.2f * belt->speedMove, 0.11f);
  EXPECT_NEAR(Local(2).y, 0.1f, 1e-5f);
}

TEST_F(ConveyorBeltTest, AnElementAtTheFarEndSinksThenComesBackWithItsOwnHeight) {
  float lowest = Local(0).y;
  bool respawned = false;
  while (Now() < 1 && !respawned) {
    world.Step(kFrame);
    qv::Vec3 local = Local(0);
    // While it sinks the element stays at z 2, so a z below 1 can come only from the jump back to
    // the near end.
    if (local.z < 1) {
      respawned = true;
      EXPECT_NEAR(local.z, belt->respawnLocalPosZ, 0.11f);
      EXPECT_NEAR(local.y, 0.3f, 1e-5f);
    } else {
      lowest = std::min(lowest, local.y);
      EXPECT_NEAR(local.z, 2, 1e-5f);
    }
  }
  EXPECT_TRUE(respawned);
  EXPECT_LE(lowest, 0.3f - 0.5f);
  // The element may pass the sink depth by at most one 0.02 s physics step of travel.
  EXPECT_GE(lowest, 0.3f - 0.5f - 0.02f * belt->speedMove - 1e-4f);
}

TEST_F(ConveyorBeltTest, KeepsItsRememberedRotation) {
  RunUntil(1);
  for (ConveyorBeltElement* element : elements) EXPECT_EQ(element->Mover->rotation(), element->_originalRotation);
}

}  // namespace
}  // namespace quorvix
