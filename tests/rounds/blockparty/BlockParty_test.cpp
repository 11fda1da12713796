/*
 * Checks the Block Party round: rows of blocks that rise, turn and slide at the players, the bots
 * that pick a block and jump or run through it, and the scene that puts them together. Small
 * courses built in code come first, so speeds, heights and positions are known numbers, and the
 * shipped scene is loaded at the end. Data flows from the walls' block tags to the registry's
 * list, from there through the block-choosing strategy to a bot's destination, and on to its
 * running and jumping. For that reason a wave must be added before the registry, and the registry
 * before a bot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CourseFixture.h"
#include "characters/CourseScene.h"
#include "core/RankManager.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshCache.h"
#include "rounds/blockparty/BPAI.h"
#include "rounds/blockparty/BlockPartyAIController.h"
#include "rounds/blockparty/BpDest.h"
#include "rounds/blockparty/ObstacleManager.h"
#include "rounds/blockparty/ObstacleMover.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

// Waves of rows built in code: each row a wall of blocks along x, rising from below with its
// forward up, as the scene places them.
class Waves : public Course {
 protected:
  // A row under a new wave: blocks 4 wide side by side from x = 0, tagged as given.
  ObstacleMover& AddWave(const std::vector<const char*>& blockTags, float originY = -10) {
    // The scope lasts until the function returns, so the manager, row and blocks of a wave are all
    // built within it.
    qv::World::ConstructionScope scope(world);
    // Only the first call creates the manager. Later waves become further children of it, so the
    // order of calls is the order in which the waves come.
    if (!walls) {
      qv::GameObject& object = world.CreateObject("Walls");
      walls = &object.AddComponent<ObstacleManager>();
      walls->movingSpeed = 4;
      walls->rotateSpeed = 3;
      walls->height = -1.5f;
      for (const char* colour : {"#00FF00", "#FF0000", "#0000FF"}) {
        walls->materials.push_back(std::make_shared<qv::Material>(colour));
      }
    }
    qv::GameObject& wave = world.CreateObject("Wave", &walls->transform());
    qv::GameObject& row = world.CreateObject("Row", &wave.transform());
    row.transform().SetPositionAndRotation({0, originY, 30}, qv::Euler(-90, 180, 0));
    auto& mover = row.AddComponent<ObstacleMover>();
    for (size_t b = 0; b < blockTags.size(); ++b) {
      qv::GameObject& block = AddBox("Block", {0, 0, 0}, {4, 1, 1}, blockTags[b], &row.transform());
      // Placed in the row's own frame, as the row is turned: blocks 0, 1 and 2 stand at 0, 4 and 8
      // along it, touching because each is 4 wide.
      block.transform().SetLocalPosition({4.f * static_cast<float>(b), 1.5f, 0});
      block.AddComponent<qv::MeshRenderer>();
    }
    return mover;
  }

  // Null until the first AddWave().
  ObstacleManager* walls = nullptr;
};

TEST_F(Waves, EachWaveComesFasterAndAsFarBehindAsTheFirstWhateverTheCountdown) {
  gameManager->waitingForStart = true;  // the walls do not wait for "GO!"
  ObstacleMover& first = AddWave({"Destination"});
  ObstacleMover& second = AddWave({"Destination"});
  ObstacleMover& third = AddWave({"Destination"});
  world.Step(kFrame);
  EXPECT_TRUE(first.isActiveAndEnabled());
  // The manager starts at 4 and adds 0.25 for each wave, so the first moves at 4.25 and the next
  // two at 4.5 and 4.75.
  EXPECT_FLOAT_EQ(first.moveSpeed, 4.25f);
  EXPECT_FLOAT_EQ(walls->Distance, 14);
  EXPECT_FALSE(second.isActiveAndEnabled());

  // The second 14 / 4.25 s after the first, the third 14 / 4.5 s after that.
  const double firstAt = qv::Time::GameTime();
  // -1 means not seen yet, so the loop records only the first frame in which the wave is active.
  double secondAt = -1;
  double thirdAt = -1;
  // The waits are about 3.29 and 3.11 seconds, 6.41 together, so 7 seconds covers both.
  while (qv::Time::GameTime() < firstAt + 7) {
    world.Step(kFrame);
    if (secondAt < 0 && second.isActiveAndEnabled()) secondAt = qv::Time::GameTime();
    if (thirdAt < 0 && third.isActiveAndEnabled()) thirdAt = qv::Time::GameTime();
  }
  // Times are read only at frame ends, so either reading can be late by a frame; two frames of
  // slack allow for that.
  EXPECT_NEAR(secondAt - firstAt, 14 / 4.25, 2 * kFrame);
  EXPECT_NEAR(thirdAt - secondAt, 14 / 4.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(second.moveSpeed, 4.5f);
  EXPECT_FLOAT_EQ(third.moveSpeed, 4.75f);
}

TEST_F(Waves, ARowRisesTurnsToSlideTowardTheNearEdgeAndPutsItselfAway) {
  ObstacleMover& row = AddWave({"Destination", "Untagged"});
  world.Step(kFrame);
  // A rise of 3 above the turning height in one step is held at 1.5 above it, and starts the turn.
  row.transform().SetPosition({0, row.Height + 3, 30});
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(row.transform().position().y, row.Height + ObstacleMover::kHoldAbove);
  // The turn starts in the same step that holds the height, so a large step cannot carry the row
  // past its turning point.
  EXPECT_TRUE(row.rotate);
  RunFor(1);
  // The turn is finished when t reaches 1. From then on the row faces the near edge, which the dot
  // product of 1 with backward confirms.
  EXPECT_GE(row.t, 1);
  EXPECT_NEAR(glm::dot(row.transform().forward(), -qv::axis::forward), 1, 1e-4f);
  const float z = row.transform().position().z;
  RunFor(1);
  // Over one second the distance slid equals the speed; the slack covers the frames at either end.
  EXPECT_NEAR(z - row.transform().position().z, row.moveSpeed, 0.2f);
  while (row.isActiveAndEnabled() && qv::Time::GameTime() < 30) world.Step(kFrame);
  EXPECT_FALSE(row.isActiveAndEnabled());
  EXPECT_LT(row.transform().position().z, ObstacleMover::kRetireZ);
}

// Its wall stands at the same height and faces the same way whatever the frame rate.
TEST_F(Waves, ARowLevelsOutTheSameAtThirtyAndAtAHundredAndFortyFourFramesASecond) {
  ObstacleMover& row = AddWave({"Destination", "Untagged"});
  world.Step(kFrame);
  std::vector<float> levelled;
  std::vector<qv::Vec3> heading;
  // At speed 4.25 a frame covers about 0.14 at 30 a second but 0.03 at 144. If the turn began from
  // wherever the frame happened to end, the levelled heights would differ by up to about that
  // much.
  for (float frame : {1 / 30.f, 1 / 144.f}) {
    // Switching the row off and on starts its rise again, so one row serves both frame rates. The
    // loop below needs t back under 1 to run a second time.
    row.gameObject().SetActive(false);
    row.gameObject().SetActive(true);
    row.moveSpeed = 4.25f;  // the waves speed up meanwhile
    while (row.t < 1) world.Step(frame);
    levelled.push_back(row.transform().position().y);
    heading.push_back(row.transform().forward());
  }
  EXPECT_NEAR(levelled[0], levelled[1], 1e-4f);
  EXPECT_GT(levelled[0], row.Height);
  EXPECT_NEAR(glm::dot(heading[0], heading[1]), 1, 1e-6f);
}

TEST_F(Waves, BlocksToJumpArePaintedTheFirstColourTheRestOneColourAWaveTheLastWavePairByPair) {
  AddWave({"Destination", "Untagged", "Untagged"});
  // As the last wave this one is coloured in pairs: blocks 0 and 1 share a colour, and block 3
  // belongs to the second pair but is still repainted because it is to be jumped.
  AddWave({"Untagged", "Untagged", "Untagged", "Destination"});
  RunFor(0.2f);
  const auto colourOf = [this](int wave, int block) {
    return walls->RowsOf(wave)[0]->transform().GetChild(block).gameObject().GetComponent<qv::MeshRenderer>()
        ->sharedMaterials.at(0);
  };
  EXPECT_EQ(colourOf(0, 0), walls->materials[0]);
  EXPECT_NE(colourOf(0, 1), walls->materials[0]);
  EXPECT_EQ(colourOf(0, 1), colourOf(0, 2));
  EXPECT_NE(colourOf(1, 0), walls->materials[0]);
  EXPECT_EQ(colourOf(1, 0), colourOf(1, 1));
  EXPECT_EQ(colourOf(1, 3), walls->materials[0]);  // every block to jump ends in the first colour
}

// The strategy over a hand-made list: blocks at (x, y, z), tagged blank or not, 4 wide.
class BlockChoice : public Course {
 protected:
  // The order of calls is the index in the list, which the expected values below depend on. The
  // blank flag sets both the tag and the entry, so the two cannot disagree.
  void AddBlock(qv::Vec3 position, bool blank) {
    qv::GameObject& block = AddBox("Block", position, {4, 1, 1}, blank ? "BlankDestination" : "Destination");
    auto& renderer = block.AddComponent<qv::MeshRenderer>();
    renderer.sharedMesh = meshes.Box({4, 1, 1});
    list.emplace_back(&renderer, blank);
  }
  std::vector<Destination> list;
  BpDest strategy;
  qv::MeshCache meshes;
};

TEST_F(BlockChoice, TheNearestRowAheadInTheWindowIsTakenAndTheLaneStaysOnTheBlock) {
  AddBlock({0, 0, -10}, false);  // passed
  AddBlock({4, 0, 12}, true);
  AddBlock({8, 0, 6}, false);
  AddBlock({12, 0, 6}, true);
  AddBlock({16, 0, 20}, false);
  struct Case {
    int index;
    int expectedIndex;  // -1: any block of the nearest row
  };
  // Seen from z 0, the row at z 6 with blocks 2 and 3 is the nearest ahead. Block 0 is already
  // passed, so the choice moves to 2, the first of that row. From 2 it may stay or move to 3, and
  // from 3, the last of the row, it stays.
  for (const Case& c : {Case{0, 2}, Case{2, -1}, Case{3, 3}}) {
    // The choice and the lane are drawn at random, so a single call would prove little.
    for (int draw = 0; draw < 50; ++draw) {
      // GetBlock writes its choice back into the index, so each draw needs a fresh copy of the
      // starting one.
      int index = c.index;
      qv::Vec3 lane(0);
      const qv::Transform* block = strategy.GetBlock(index, lane, {0, 1, 0}, list);
      ASSERT_NE(block, nullptr);
      if (c.expectedIndex >= 0) {
        EXPECT_EQ(index, c.expectedIndex) << "from " << c.index;
      } else {
        EXPECT_TRUE(index == 2 || index == 3) << "from " << c.index;
      }
      EXPECT_EQ(block, &list[index].GetMeshRenderer()->transform());
      // A low block keeps a quarter of its width clear each side; a gap is aimed at anywhere across.
      const float half = list[index].isBlankBlock ? 2 : 1;
      EXPECT_LE(std::abs(lane.x - block->position().x), half);
    }
  }
}

TEST_F(BlockChoice, AnotherLaneOfTheSameRowIsTakenMoreOftenThanNot) {
  AddBlock({0, 0, -10}, false);
  AddBlock({4, 0, 6}, false);
  AddBlock({8, 0, 6}, true);
  AddBlock({12, 0, 6}, false);
  int moved = 0;
  // A share of 0.83 means about 333 of 400 draws. Chance spreads that by about 7.5 draws, so the
  // allowed 0.06, or 24 draws, is roughly three times the spread.
  constexpr int kDraws = 400;
  for (int draw = 0; draw < kDraws; ++draw) {
    int index = 1;
    qv::Vec3 lane(0);
    strategy.GetBlock(index, lane, {0, 1, 0}, list);
    if (index != 1) ++moved;
  }
  // The first block of the row stays only when neither other lane is drawn: 0.41 * 0.41.
  EXPECT_NEAR(static_cast<double>(moved) / kDraws, 1 - 0.41 * 0.41, 0.06);
}

// A Block Party bot on a plain floor with a registry over one wall row.
class BlockPartyBot : public Waves {
 protected:
  void SetUp() override {
    Waves::SetUp();
    // Centred at -0.5 and 1 high, so its top is at y 0, where the bots stand.
    AddBox("Field", {0, -0.5f, 0}, {40, 1, 40}, "StartingGround").AddComponent<qv::MeshRenderer>().sharedMesh =
        meshes.Box({40, 1, 40});
  }

  qv::MeshCache meshes;

  // Needs a wave first, because walls is null until then.
  DestinationManager& AddBlockRegistry() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    // Kept inactive until the strategy is on the object and the map and parent are set, so the
    // registry does not start up without them.
    object.SetActive(false);
    object.AddComponent<BpDest>();
    auto& registry = object.AddComponent<DestinationManager>();
    registry.currentMap = Map::BlockParty;
    registry.DestinationsParent = &walls->gameObject();
    object.SetActive(true);
    return registry;
  }

  BlockPartyAIController& AddBlockPartyBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<BlockPartyAIController, BPAI>(world, CharacterAnimatorController());
    bot.SetStartPosition(position);
    return bot;
  }
};

// Empty, as it only joins the bot fixture to the test parameter.
class BlockPartyBotJump : public BlockPartyBot, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlockPartyBotJump, NeverJumpsForAGapButJumpsALowBlockOnceItIsWithinTwoUnitsAhead) {
  const std::string tag = GetParam();
  ObstacleMover& row = AddWave({GetParam()});
  AddBlockRegistry();
  BlockPartyAIController& bot = AddBlockPartyBot({0, 0, 0});
  world.Step(kFrame);
  // The bot gets its block during the first step; without this check the loop below would follow
  // an empty pointer.
  ASSERT_TRUE(bot.trfCurrentDestination);
  row.gameObject().SetActive(false);  // held where it is put
  const bool jumps = tag == "Destination";
  // 5 and 2.5 are too far, 1.9 and 0.5 are in reach, and -0.5 is already behind. A low block gives
  // two jumps out of the five places, a gap none.
  for (float z : {5.f, 2.5f, 1.9f, 0.5f, -0.5f}) {
    bot.trfCurrentDestination->SetPosition({0, 0, z});
    EXPECT_EQ(bot.ReadyToJump(), jumps && z > 0 && z < 2) << "block at z " << z;
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockPartyBotJump, ::testing::Values("BlankDestination", "Destination"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, and these
                           // read better than the pointer's text.
                           return std::string(info.param) == "Destination" ? "LowBlock" : "Gap";
                         });

TEST_F(BlockPartyBot, StrollsWhileTheWallIsBelowItsSightThenRunsForItsLane) {
  ObstacleMover& row = AddWave({"BlankDestination"});
  AddBlockRegistry();
  BlockPartyAIController& bot = AddBlockPartyBot({0, 0, 0});
  // The brain sits on the parent of the controller's object, not on the object itself.
  BPAI& brain = *bot.transform().parent()->gameObject().GetComponent<BPAI>();
  RunFor(1.2f);  // past its reaction delay
  // Stops the row from moving the block, whose height the test sets by hand.
  row.gameObject().SetActive(false);
  brain.PerceiveHeight = -1.2f;
  // The stroll target lies at x -10 and the lane at x 10, so the sign of the direction's x tells
  // which one the bot is heading for.
  brain.patrolPos = {-10, 1.5f, -10};
  bot.Destination = {10, 1.5f, 5};
  // -1.3 is just below the sight height of -1.2, so the bot keeps strolling; at -1.1 the wall
  // comes into sight and it turns for its lane.
  bot.trfCurrentDestination->SetPosition({10, -1.3f, 20});
  world.Step(kFrame);
  EXPECT_LT(brain.currentDirection.x, 0);
  bot.trfCurrentDestination->SetPosition({10, -1.1f, 20});
  world.Step(kFrame);
  EXPECT_GT(brain.currentDirection.x, 0);
}

// Once the round is decided, a bot that falls has survived it and stays in the match.
class BlockPartyBotFall : public BlockPartyBot, public ::testing::WithParamInterface<bool> {};

TEST_P(BlockPartyBotFall, AFallBelowThirtyIsReportedOnceAndPutsTheCharacterAway) {
  const bool roundDecided = GetParam();
  AddWave({"Destination"});
  AddBlockRegistry();
  RankManager& ranks = *RankManager::Instance();
  BlockPartyAIController& bot = AddBlockPartyBot({0, 0, 0});
  // Ties the bot to entry 30 of the player list, whose Alive flag is read after the fall.
  bot.SetIndex(30);
  const Properties& entry = PlayerDataManager::Instance()->DinoList[30];
  world.Step(kFrame);
  gameManager->TimeOver = roundDecided;
  // One unit under the limit of -30, so the fall counts at once without waiting for the bot to
  // drop.
  bot.Motor->SetPosition({0, -31, 0}, true);
  // Many frames pass below the limit, so reporting the fall in each of them would push the count
  // above 1.
  RunFor(0.5f);
  EXPECT_FALSE(bot.transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(entry.Alive, roundDecided);
  EXPECT_EQ(ranks.eliminatedCount, roundDecided ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Round, BlockPartyBotFall, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Decided" : "On";
});

TEST(BlockPartyScene, ReadsCleanly) { EXPECT_THAT(CourseProblems("BlockParty"), IsEmpty()); }

class BlockPartyField : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("BlockParty");
    // One step lets the scene's objects start up, after which the registry has its list.
    world.Step(kFrame);
  }
};

TEST_F(BlockPartyField, WavesOfWallsEachWithOpeningsTheRegistryLists) {
  ASSERT_THAT(errors, IsEmpty());
  DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::BlockParty);
  EXPECT_NE(dynamic_cast<BpDest*>(registry->DestGetFunc.Get()), nullptr);
  const ObstacleManager* walls = world.FindObjectOfType<ObstacleManager>();
  ASSERT_NE(walls, nullptr);
  // The number of waves is also the number of the manager's children, which is why the loop below
  // can use it as its limit.
  EXPECT_GE(walls->childCount, 5);
  // The last wave: gaps first, other blocks second.
  EXPECT_EQ(walls->transform().GetChild(walls->childCount - 1).childCount(), 2);
  // Counted from the tags and compared with the registry's list, so a block that was left out or
  // listed twice shows up as a difference.
  size_t openings = 0;
  for (int wave = 0; wave < walls->childCount; ++wave) {
    for (const ObstacleMover* row : walls->RowsOf(wave)) {
      size_t rowOpenings = 0;
      for (const qv::Transform* block : row->transform().children()) {
        const qv::GameObject& object = block->gameObject();
        if (object.CompareTag("Destination") || object.CompareTag("BlankDestination")) ++rowOpenings;
      }
      // Every row needs at least two ways through, whether a gap or a low block.
      EXPECT_GE(rowOpenings, 2u) << "wave " << wave + 1;
      openings += rowOpenings;
    }
  }
  EXPECT_EQ(registry->Destinations.size(), openings);
  // Forty scattered 4 in from the edges, a character's width apart.
  const qv::Vec3 field = registry->StartZ.Size();
  // Four in from both sides takes 8 off each length, and 40 characters at 4 square units need 160.
  // A field of 20 by 20 would leave 12 * 12 = 144, which is too small.
  EXPECT_GE((field.x - 8) * (field.z - 8), 40 * 4.f);
}

TEST_F(BlockPartyField, TheGuideShowsAnOpeningOfTheComingWallAndTimesItsLowBlocks) {
  ObstacleManager* walls = world.FindObjectOfType<ObstacleManager>();
  ASSERT_NE(walls, nullptr);
  const qv::Vec3 standing(0, 0, 0);
  // The guide is asked only once this wall has finished turning, as its blocks then stand as the
  // player will meet them. The limit of 20 seconds ends the wait if it never does.
  const ObstacleMover* first = walls->RowsOf(0)[0];
  while (!(first->rotate && first->t >= 1) && qv::Time::GameTime() < 20) world.Step(kFrame);
  std::optional<qv::Vec3> spot = walls->SafeSpot(standing);
  ASSERT_TRUE(spot.has_value());
  bool inOpening = false;
  for (const qv::Transform* block : first->transform().children()) {
    const auto* collider = block->gameObject().GetComponent<qv::Collider>();
    // Untagged blocks are solid wall and offer no way through, and a block without a collider has
    // no bounds to compare.
    if (!collider || block->gameObject().CompareTag("Untagged")) continue;
    const qv::Bounds box = collider->bounds();
    inOpening = inOpening || (spot->x > box.Min().x && spot->x < box.Max().x);
    if (block->gameObject().CompareTag("Destination")) {
      // Asked from z 0 in line with the block, so time multiplied by closing speed must give back
      // the distance to its centre: 3 seconds at speed 4 means a block 12 away.
      const std::optional<RoundGuide::Hurdle> hurdle = walls->NextHurdle({box.center.x, 0, 0});
      ASSERT_TRUE(hurdle.has_value());
      EXPECT_NEAR(hurdle->seconds * hurdle->closingSpeed, box.center.z, 0.01f);
      // Low enough to jump, high enough not to walk over.
      EXPECT_GT(hurdle->top, 0.5f);
      EXPECT_LT(hurdle->top, 1.2f);
    }
  }
  EXPECT_TRUE(inOpening) << "spot at x " << spot->x;
}

}  // namespace
}  // namespace quorvix::test
