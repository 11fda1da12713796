/*
 * Checks the doors of Door Dash from three sides: how rows choose which doors give way, how bots
 * pick a door from what earlier contacts revealed, and what running into a door does to the
 * player. Small fixtures build rows, door destinations and a door with a fixed answer, and the
 * tests call the door, the registry or the character directly. What a contact learns is stored on
 * the destination nearest to it, and the choice of the next aim reads it from there. The last
 * tests load the real course and check its layout against what these rules need.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/CourseFixture.h"
#include "characters/CourseScene.h"
#include "characters/PlayerFixture.h"
#include "rounds/doordash/DDDestGetter.h"
#include "rounds/doordash/DoorDash.h"
#include "rounds/doordash/RandomDoorType.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

class DoorRows : public Course {
 protected:
  // A row of doors without halves, each door `spacing` apart along x at z.
  RandomDoorType& AddRow(int doors, float z, float spacing = 9.6f) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& row = world.CreateObject("Row");
    row.transform().SetPosition({0, 0, z});
    auto& rule = row.AddComponent<RandomDoorType>();
    for (int d = 0; d < doors; ++d) {
      qv::GameObject& door = world.CreateObject("Door", &row.transform());
      // This is a world position, so the row's z is given again here even though the door is
      // already a child of the row.
      door.transform().SetPosition({spacing * static_cast<float>(d), 0, z});
      door.AddComponent<DoorDash>();
    }
    return rule;
  }

  // Counts the doors in the row that are not solid at this moment. Each child must carry a door
  // component, as it is used without a check.
  static int Breakable(const RandomDoorType& row) {
    int breakable = 0;
    for (qv::Transform* door : row.transform().children()) breakable += door->gameObject().GetComponent<DoorDash>()->isSolid ? 0 : 1;
    return breakable;
  }

  // Door destinations at x along z = 0, then the registry with the Door Dash strategy over them.
  DestinationManager& AddDoorRegistry(const std::vector<float>& doorsX) {
    for (float x : doorsX) AddMarker("Door Destination", {x, 0, 0}, "DDDestination");
    AddMarker("Finish", {0, 0, 60}, "Destination");
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    // The strategy goes on the same object ahead of the registry, so it is already there when the
    // registry is added.
    getter = &object.AddComponent<DDDestGetter>();
    auto& registry = object.AddComponent<DestinationManager>();
    registry.currentMap = Map::DoorDash;
    return registry;
  }

  static int IndexAt(const DestinationManager& registry, float x) {
    for (int i = 0; i <= registry.GetLastIndex(); ++i) {
      // The finish marker also sits at x = 0, so position alone could return it in place of the
      // middle door; asking for a door destination rules it out. A miss gives -1, and callers use
      // the result as an index, so x has to match a marker that was added.
      if (registry.isDoorDash(i) && std::abs(registry.getPosWithIndex(i).x - x) < 0.01f) return i;
    }
    return -1;
  }

  DDDestGetter* getter = nullptr;
};

TEST_F(DoorRows, ARowEndsWithItsBreakableCount) {
  AddMarker("Start", {0, 0, -5}, "StartingGround");
  RandomDoorType& five = AddRow(5, 20);
  // Set before the first step, because the row works out its loose doors while the world runs.
  five.maxLooseDoors = 3;
  RandomDoorType& two = AddRow(2, 40);  // fewer doors than it wants loose: all of them break in time
  RunFor(5);
  EXPECT_EQ(five.looseDoors, 3);
  EXPECT_EQ(Breakable(five), 3);
  EXPECT_EQ(Breakable(two), 2);
}

TEST_F(DoorRows, TheFirstContactRecordsTheDoorsSolidityAndLaterOnesChangeNothing) {
  AddMarker("Start", {0, 0, -5}, "StartingGround");
  DestinationManager& registry = AddDoorRegistry({0, 10});
  qv::World::ConstructionScope scope(world);
  DoorDash& door = world.CreateObject("Door").AddComponent<DoorDash>();
  door.isSolid = true;
  world.Step(kFrame);

  // The answer is whether the door is solid. The point at x = 0.5 is nearest to the destination at
  // 0, so that is the one marked.
  EXPECT_TRUE(door.TryBreak({0.5f, 0, -1}, nullptr));
  const Destination& touched = registry.Destinations[IndexAt(registry, 0)];
  EXPECT_TRUE(touched.HasCollideWDoor());
  EXPECT_TRUE(touched.IsDoorSolid());
  // A later touch, nearest the other destination, records nothing there.
  EXPECT_TRUE(door.TryBreak({10, 0, -1}, nullptr));
  EXPECT_FALSE(registry.Destinations[IndexAt(registry, 10)].HasCollideWDoor());
}

// The middle door is marked solid first, then three bots ask for a way. The first stands right in
// front of that door, where choosing by distance alone would send it there.
TEST_F(DoorRows, ABotNeverAimsAtADoorKnownSolidAndAimsThroughTheOthersOnTheirCentreLine) {
  AddMarker("Start", {0, 0, -5}, "StartingGround");
  DestinationManager& registry = AddDoorRegistry({-9.6f, 0, 9.6f});
  ASSERT_NE(getter, nullptr);
  const int middle = IndexAt(registry, 0);
  registry.ApplyDoorOnHit(true, middle);
  for (qv::Vec3 bot : {qv::Vec3(0, 0, -3), qv::Vec3(-2, 0, -6), qv::Vec3(3, 0, -2)}) {
    int index = 0;
    const qv::Vec3 aim = registry.GetNextDestination(index, bot);
    EXPECT_NE(index, middle) << "from x " << bot.x;
    ASSERT_TRUE(registry.isDoorDash(index));
    EXPECT_FLOAT_EQ(aim.x, registry.getPosWithIndex(index).x);
    // The aim lies past the door on its own x, so a bot runs through the opening and does not stop
    // at it. The half unit of tolerance applies only along the direction of running.
    EXPECT_NEAR(aim.z, registry.getPosWithIndex(index).z + DDDestGetter::kAimThroughDoor, 0.5f);
  }
}

TEST_F(DoorRows, AfterASolidDoorABotTurnsTowardTheDoorAlreadyBrokenBesideIt) {
  AddMarker("Start", {0, 0, -5}, "StartingGround");
  // The doors lie 4 to one side and 12 to the other of the solid one, and only the nearer is known
  // to be broken.
  DestinationManager& registry = AddDoorRegistry({0, 4, -12});
  registry.ApplyDoorOnHit(false, IndexAt(registry, 4));
  const int solid = IndexAt(registry, 0);
  registry.ApplyDoorOnHit(true, solid);
  int index = solid;
  // The index goes in as the solid door and comes back as the door chosen, so it must be set
  // before the call.
  const qv::Vec3 way = registry.GetClosestBackward(index, {0, 0, -1});
  EXPECT_EQ(index, IndexAt(registry, 4));
  EXPECT_FLOAT_EQ(way.x, 4);
}

// A door for the player to run into: its piece in front of the player, with a fixed answer.
class FixedDoor : public IBreakableDoor {
 public:
  bool solid = false;
  // Counts the questions, which shows whether a repeated contact still reaches the door even when
  // it has no effect on the player.
  int asked = 0;
  bool TryBreak(qv::Vec3, qv::Rigidbody*) override {
    ++asked;
    return solid;
  }
};

class PlayerAtADoor : public PlayerOnCourse {
 protected:
  // Gives back the piece with the collider, and the door through the reference. The piece is a
  // child of the door, as with a real half, so the character has to find the door from the piece
  // it hits.
  qv::GameObject& AddDoorPiece(FixedDoor*& door) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("Door");
    door = &object.AddComponent<FixedDoor>();
    qv::GameObject& piece = AddBox("Half", {0, 2, 3}, {4, 4, 0.4f}, "DoorDash", &object.transform());
    return piece;
  }
};

TEST_F(PlayerAtADoor, ASolidDoorThrowsThePlayerBackAndABreakableOnePushesItThroughOncePerPiece) {
  for (bool solid : {true, false}) {
    SCOPED_TRACE(solid ? "solid" : "breakable");
    FixedDoor* door = nullptr;
    qv::GameObject& piece = AddDoorPiece(door);
    door->solid = solid;
    ExamplePlayer& player = AddPlayer({0, 0, 0});
    CharacterController& character = *player.Character;
    world.Step(kFrame);
    qv::HitStabilityReport report;
    const qv::Vec3 normal(0, 0, -1);  // from the door toward the player
    character.OnMovementHit(*piece.GetComponent<qv::Collider>(), normal, {0, 1, 2.8f}, report);
    // The normal points at the player, along negative z. A solid door gives a velocity of 10 that
    // way; a breakable one gives 15 the opposite way, through the door.
    EXPECT_EQ(character.motionState._internalVelocityAdd, (solid ? 10.f : -15.f) * normal);
    EXPECT_EQ(piece.layer(), IBreakableDoor::kHandledLayer);
    // Cleared so that the second hit is measured alone and not added to the first.
    character.motionState._internalVelocityAdd = qv::Vec3(0);
    character.OnMovementHit(*piece.GetComponent<qv::Collider>(), normal, {0, 1, 2.8f}, report);
    // The layer set by the first hit stops a breakable piece from pushing again, while a solid one
    // throws the player back every time.
    EXPECT_EQ(character.motionState._internalVelocityAdd, solid ? 10.f * normal : qv::Vec3(0));
    EXPECT_EQ(door->asked, 2);
    // Both are switched off so that the next pass meets only its own door and player at the same
    // spot.
    player.gameObject().SetActive(false);
    piece.transform().parent()->gameObject().SetActive(false);
  }
}

TEST(DoorDashScene, ReadsCleanly) { EXPECT_THAT(CourseProblems("DoorDash"), IsEmpty()); }

class DoorDashCourse : public CourseScene {
 protected:
  void SetUp() override { LoadCourse("DoorDash"); }
};

TEST_F(DoorDashCourse, RunsThroughFiveOrMoreRowsOfDoorsToTheFinish) {
  ASSERT_THAT(errors, IsEmpty());
  DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::DoorDash);
  EXPECT_NE(dynamic_cast<DDDestGetter*>(registry->DestGetFunc.Get()), nullptr);

  const std::vector<RandomDoorType*> rows = world.FindObjectsOfType<RandomDoorType>();
  EXPECT_GE(rows.size(), 5u);
  float lastRowZ = 0;
  for (const RandomDoorType* row : rows) {
    // Strictly more doors than the loose limit leaves at least one door in each row that stays
    // solid, and the next check makes sure at least one can open.
    EXPECT_GT(static_cast<int>(row->transform().childCount()), row->maxLooseDoors);
    EXPECT_GE(row->maxLooseDoors, 1);
    lastRowZ = std::max(lastRowZ, row->transform().position().z);
  }
  // Every door carries its destination; the finish, beyond the last row, is the farthest of all.
  EXPECT_EQ(Tagged("DDDestination").size(), world.FindObjectsOfType<DoorDash>().size());
  EXPECT_GT(registry->GetFinishPos().z, lastRowZ);
  for (const Destination& destination : registry->Destinations) {
    // Holds for the finish itself as well, which is why equality is allowed.
    EXPECT_LE(destination.GetMeshRenderer()->transform().position().z, registry->GetFinishPos().z);
  }
}

TEST_F(DoorDashCourse, StartsFiftyOnAGroundWideEnoughForTheDoorDashGrid) {
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // Ten columns 5 apart from 2 inside the edge, five rows 1.3 apart from 4 inside.
  const qv::Vec3 size = start->GetComponent<qv::Collider>()->bounds().Size();
  // Ten columns have nine gaps, 45 in all; with 2 at the edge and 1 to spare the ground must be 48
  // wide. Five rows have four gaps, 5.2 in all, so the depth must be at least 10.2.
  EXPECT_GE(size.x, 2 + 45 + 1);
  EXPECT_GE(size.z, 4 + 4 * 1.3f + 1);
}

}  // namespace
}  // namespace quorvix::test
