#include "rounds/memory/MemoryMatchingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "characters/CourseFixture.h"
#include "platform/physics/BoxCollider.h"

namespace quorvix::test {
namespace {

using State = MemoryMatchingManager::State;

// The board built from a tile template whose face child carries the collider, with its floor.
class MemoryBoard : public Course {
 protected:
  MemoryMatchingManager& AddBoard() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& tileTemplate = world.CreateObject("Tile Template");
    tileTemplate.SetActive(false);
    auto& tile = tileTemplate.AddComponent<MemoryTile>();
    qv::GameObject& face = world.CreateObject("Face", &tileTemplate.transform());
    tile.meshFaceTile = &face.AddComponent<qv::MeshRenderer>();
    tile.colliderTile = &face.AddComponent<qv::BoxCollider>();
    floor = &world.CreateObject("Floor");
    board = &world.CreateObject("Board");
    auto& manager = world.CreateObject("MemoryMatchingManager").AddComponent<MemoryMatchingManager>();
    manager.memoryTileTemplate = &tileTemplate;
    manager.trfGridHolder = &board->transform();
    manager.goFloor = floor;
    return manager;
  }

  // Runs until the manager enters the state; false when it does not within the time.
  bool RunUntil(MemoryMatchingManager& manager, State state, float limit = 40) {
    for (float t = 0; t < limit; t += kFrame) {
      if (manager.CurrentState() == state) return true;
      world.Step(kFrame);
    }
    return false;
  }

  static std::vector<MemoryTile*> Tiles(const MemoryMatchingManager& manager) {
    std::vector<MemoryTile*> tiles = manager.GetListAnswer(true);
    for (MemoryTile* tile : manager.GetListAnswer(false)) tiles.push_back(tile);
    return tiles;
  }

  qv::GameObject* floor = nullptr;
  qv::GameObject* board = nullptr;
};

TEST_F(MemoryBoard, BuildsSixteenTilesFiveApartAroundTheMiddle) {
  MemoryMatchingManager& manager = AddBoard();
  ASSERT_EQ(board->transform().childCount(), 16);
  EXPECT_EQ(manager.arrayMemoryTile[0][0]->transform().position(), qv::Vec3(-7.5f, 0, -7.5f));
  EXPECT_EQ(manager.arrayMemoryTile[3][1]->transform().position(), qv::Vec3(7.5f, 0, -2.5f));
  EXPECT_EQ(manager.arrayMemoryTile[3][1]->gameObject().name(), "Tile (3 , 1)");
  EXPECT_GE(manager.maxTurnPlayRound1, 5);
  EXPECT_LE(manager.maxTurnPlayRound1, 6);
}

// Each turn: the board holds every picture of its level and no other, the asked one among them;
// each show reveals eight tiles; while the question runs no face and no tile collider shows; in
// the result only the asked picture's tiles are left, with the floor gone.
TEST_F(MemoryBoard, EveryTurnShowsItsLevelsPicturesAndHidesThemForTheAnswer) {
  MemoryMatchingManager& manager = AddBoard();
  for (int turn = 0; turn < 6; ++turn) {
    ASSERT_TRUE(RunUntil(manager, State::Remember)) << "turn " << turn;
    std::set<MemoryTileType> pictures;
    for (const MemoryTile* tile : Tiles(manager)) pictures.insert(tile->memoryTileType);
    EXPECT_EQ(pictures.size(), static_cast<size_t>(std::min(2 + turn, 6))) << "turn " << turn;
    EXPECT_TRUE(pictures.contains(manager.rightType));
    world.Step(kFrame);
    int shown = 0;
    for (const MemoryTile* tile : Tiles(manager)) shown += tile->FaceShown() ? 1 : 0;
    EXPECT_EQ(shown, MemoryMatchingManager::numberTileSuggest);

    ASSERT_TRUE(RunUntil(manager, State::RunToAnswer));
    for (float t = 0; t < 5.5f; t += kFrame) {
      for (const MemoryTile* tile : Tiles(manager)) {
        ASSERT_FALSE(tile->FaceShown());
        ASSERT_FALSE(tile->colliderTile->enabled());
      }
      world.Step(kFrame);
    }

    ASSERT_TRUE(RunUntil(manager, State::ShowResult));
    EXPECT_FALSE(floor->activeSelf());
    for (const MemoryTile* tile : Tiles(manager)) {
      const bool right = tile->memoryTileType == manager.rightType;
      EXPECT_EQ(tile->gameObject().activeSelf(), right);
      if (right) {
        EXPECT_TRUE(tile->colliderTile->enabled());
      }
    }
    EXPECT_TRUE(manager.HoldsPlayerStill());
    ASSERT_TRUE(manager.SafeSpot({0, 0, 0}).has_value());
    ASSERT_TRUE(RunUntil(manager, State::Wait));
    EXPECT_EQ(manager.CurrentTurn(), turn + 1);
  }
}

TEST_F(MemoryBoard, BotsAreSureOfTheAnswerLessEveryTurnAndAlwaysWrongFromTheRoundsLastTurnOn) {
  MemoryMatchingManager& manager = AddBoard();
  manager.maxTurnPlayRound1 = 5;
  const float expected[] = {0.95f, 0.8f, 0.6f, 0.4f, 0.2f, 0, 0};
  for (int turn = 0; turn < 7; ++turn) {
    EXPECT_NEAR(manager.GetRateAnswerTrue(), expected[turn], 1e-6f) << "turn " << turn;
    ASSERT_TRUE(RunUntil(manager, State::ShowResult, 40));
    ASSERT_TRUE(RunUntil(manager, State::Wait, 40));
  }
}

// The answer's crowd spreads: the first nine takers of a tile get nine distinct places on it, well
// inside its square, and the count starts again with the next turn's board.
TEST_F(MemoryBoard, HandsOutDistinctStandingPlacesOnATileEachTurn) {
  MemoryMatchingManager& manager = AddBoard();
  ASSERT_TRUE(RunUntil(manager, State::RunToAnswer));
  const MemoryTile& tile = *manager.arrayMemoryTile[1][2];
  const qv::Vec3 centre = tile.transform().position();
  std::set<std::pair<float, float>> places;
  for (int taker = 0; taker < 9; ++taker) {
    const qv::Vec3 place = manager.ClaimStandingSpot(tile);
    EXPECT_LE(std::abs(place.x - centre.x), MemoryMatchingManager::TileRadius - 1);
    EXPECT_LE(std::abs(place.z - centre.z), MemoryMatchingManager::TileRadius - 1);
    places.insert({place.x, place.z});
  }
  EXPECT_EQ(places.size(), 9u);
  EXPECT_EQ(manager.StandingClaims(tile), 9);
  EXPECT_EQ(manager.StandingClaims(*manager.arrayMemoryTile[0][0]), 0);
  ASSERT_TRUE(RunUntil(manager, State::Remember));
  EXPECT_EQ(manager.StandingClaims(tile), 0);
}

}  // namespace
}  // namespace quorvix::test
