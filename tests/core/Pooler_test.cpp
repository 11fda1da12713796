/*
 * Checks where a round's characters are placed and which roster entries get one. The two grid
 * tests call the static GetSpawnPositions directly, while the fixture tests build a small scene,
 * step one frame inside Spawn and then read the pool that the Pooler filled. Ground or starting
 * points must exist before Spawn is called, because the placing is done by the time it returns.
 * Tests that loop over several maps load another scene between rows so that each row works with
 * its own objects.
 */
#include "core/Pooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "MatchFlowFixture.h"
#include "TestCharacter.h"
#include "characters/destination/DestinationManager.h"
#include "core/ScenesManager.h"
#include "platform/physics/BoxCollider.h"

namespace quorvix {
namespace {

using testing::TestCharacter;

// The row sizes follow from n and numColumn: 50 by 8 gives six full rows and a last one of 2,
// while 20 by 5 divides evenly and leaves no short row. The bounds run from z 0 to 30, so the
// first row must sit at 30 and the last at 0 whatever the number of rows.
TEST(GetSpawnPositionsTest, GridShapes) {
  struct Row {
    int n;
    int numColumn;
    std::vector<int> rowSizes;  // back row first
  };
  const Row rows[] = {
      {50, 8, {8, 8, 8, 8, 8, 8, 2}}, {10, 4, {4, 4, 2}}, {40, 8, {8, 8, 8, 8, 8}},
      {20, 5, {5, 5, 5, 5}},          {20, 10, {10, 10}}, {50, 17, {17, 17, 16}},
  };
  const qv::Bounds bound = qv::Bounds::FromMinMax({-10, 0, 0}, {10, 2, 30});
  for (const Row& row : rows) {
    std::vector<qv::Vec3> places = Pooler::GetSpawnPositions(row.n, row.numColumn, bound, 1.5f);
    ASSERT_EQ(static_cast<int>(places.size()), row.n) << row.n << "/" << row.numColumn;
    size_t at = 0;
    // Starts far above the bounds so that the first row passes the same falling-z check as the
    // later ones.
    float previousZ = 1e9f;
    for (int size : row.rowSizes) {
      const float z = places[at].z;
      EXPECT_LT(z, previousZ);
      for (int k = 0; k < size; ++k, ++at) {
        EXPECT_FLOAT_EQ(places[at].z, z);
        EXPECT_FLOAT_EQ(places[at].y, 1.5f);
        // The first place of a row is skipped because x jumps back to the high end there, so
        // comparing it with the previous row's last place would fail.
        if (k > 0) {
          EXPECT_LT(places[at].x, places[at - 1].x);
        }
      }
      previousZ = z;
    }
    EXPECT_FLOAT_EQ(places.front().z, 30);
    EXPECT_FLOAT_EQ(places.back().z, 0);
  }
}

TEST(GetSpawnPositionsTest, FullRowsSpanTheGroundAndAShortFrontRowSitsInsideIt) {
  const qv::Bounds bound = qv::Bounds::FromMinMax({-12, 0, 0}, {12, 0, 18});
  std::vector<qv::Vec3> places = Pooler::GetSpawnPositions(50, 8, bound, 1.5f);
  EXPECT_FLOAT_EQ(places[0].x, 12);
  EXPECT_FLOAT_EQ(places[7].x, -12);
  // Fifty places in rows of 8 make seven rows with six gaps; a depth of 18 gives 3 per gap, so the
  // second row lies at 18 - 3 = 15.
  EXPECT_FLOAT_EQ(places[8].z, 15);
  // 2 places at one third and two thirds of the width, the larger x first.
  EXPECT_FLOAT_EQ(places[48].x, 4);
  EXPECT_FLOAT_EQ(places[49].x, -4);
  EXPECT_FLOAT_EQ(places[49].z, 0);
}

class PoolerTest : public testing::MatchFlowFixture {
 protected:
  void SetUp() override {
    for (int i = 0; i < PlayerDataManager::kRosterSize; ++i) {
      roster->DinoList.emplace_back(nullptr, true, i, "Bot" + std::to_string(i));
    }
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
  }

  void Characters() {
    bot = &world.CreateObject("Dino");
    bot->SetTag("DInos");
    bot->AddComponent<TestCharacter>();
    bot->SetActive(false);
    player = &world.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<TestCharacter>();
  }

  void Ground(qv::Vec3 center, qv::Vec3 size) {
    qv::GameObject& ground = world.CreateObject("StartingGround");
    ground.SetTag("StartingGround");
    ground.transform().SetPosition(center);
    auto& collider = ground.AddComponent<qv::BoxCollider>();
    collider.size = size;
    collider.Refresh();
  }

  // The registry stays inactive until currentMap is set, so code that runs on its activation
  // already sees the right map. The round is also set before the Pooler exists, and the template
  // and player fields are filled before the single frame in which it spawns.
  Pooler& Spawn(Map map, int round) {
    Characters();
    ScenesManager::Instance()->currentRound = round;
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.SetActive(false);
    registry.AddComponent<DestinationManager>().currentMap = map;
    registry.SetActive(true);
    Pooler& pooler = world.CreateObject("Pooler").AddComponent<Pooler>();
    pooler.DinoTemplate = bot;
    pooler.DinoPlayerController = player;
    pooler.DinoPlayer = player;
    Frames(1);
    return pooler;
  }

  // Sorted, so front() and back() are the lowest and highest roster index in play, whatever order
  // the pool was filled in.
  std::vector<int> Indices(const Pooler& pooler) {
    std::vector<int> indices;
    for (const auto& character : pooler.allDinoPool) indices.push_back(character->GetComponent<TestCharacter>()->index);
    std::sort(indices.begin(), indices.end());
    return indices;
  }

  qv::GameObject* bot = nullptr;
  qv::GameObject* player = nullptr;
};

TEST_F(PoolerTest, CharacterCountsByRoundAndMap) {
  struct Row {
    Map map;
    int round;
    int alive;
    size_t characters;
    int firstIndex;
  };
  const Row rows[] = {
      {Map::Race1, 1, 50, 50, 0},  {Map::MemoryMatching, 1, 50, 40, 10}, {Map::Race2, 2, 20, 20, 30},
      {Map::Race3, 3, 10, 10, 40}, {Map::StatuesGame, 1, 50, 50, 0},
  };
  for (const Row& row : rows) {
    // Keeps the highest indices alive: with alive = 20, entries 30 to 49 remain, which is why
    // firstIndex is 30 in that row. MemoryMatching has all 50 alive but fields 40, so its first
    // index is 10.
    for (Properties& entry : roster->DinoList) entry.Alive = entry.index >= 50 - row.alive;
    Ground({0, 0, 10}, {30, 1, 20});
    Pooler& pooler = Spawn(row.map, row.round);
    std::vector<int> indices = Indices(pooler);
    ASSERT_EQ(indices.size(), row.characters) << static_cast<int>(row.map);
    EXPECT_EQ(indices.front(), row.firstIndex);
    EXPECT_EQ(indices.back(), 49);
    EXPECT_TRUE(pooler.isSpawnAllEnemy);
    std::set<std::pair<float, float>> places;
    for (const auto& character : pooler.allDinoPool) {
      EXPECT_TRUE(character->activeSelf());
      places.insert({character->transform().position().x, character->transform().position().z});
    }
    EXPECT_EQ(places.size(), row.characters) << "every character on its own place";
    world.scenes().LoadScene(5);
    Frames(1);
  }
}

TEST_F(PoolerTest, RoundOneSoccerFieldsNineBotsAndThePlayerFiveASide) {
  Pooler& pooler = Spawn(Map::Soccer, 1);
  // All 50 entries are alive beforehand, yet only the last ten are fielded, and entry 39 just
  // below them must have been marked as not alive.
  EXPECT_EQ(Indices(pooler), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
  EXPECT_FALSE(roster->DinoList[39].Alive);
  int team0 = 0;
  for (const auto& character : pooler.allDinoPool) {
    qv::Vec3 position = character->transform().position();
    EXPECT_NEAR(std::hypot(position.x, position.z), 12, 1e-4);
    EXPECT_FLOAT_EQ(position.y, 1);
    const int team = character->GetComponent<TestCharacter>()->teamId;
    EXPECT_EQ(team, position.z < 0 ? 0 : 1);
    team0 += team == 0;
  }
  EXPECT_EQ(team0, 5);
}

TEST_F(PoolerTest, RoundOneCrownStealFacesEveryoneToTheCentre) {
  // Forty-four points on a circle of radius 20 serve 40 characters, so four stay unused. The
  // radius is also why dividing the negated position by 20 gives a unit vector to compare with
  // forward.
  for (int i = 0; i < 44; ++i) {
    qv::GameObject& point = world.CreateObject("StartingPoint");
    point.SetTag("StartingPoint");
    const float angle = 6.2831853f * static_cast<float>(i) / 44;
    point.transform().SetPosition({20 * std::cos(angle), 0, 20 * std::sin(angle)});
  }
  Pooler& pooler = Spawn(Map::CrownSteal, 1);
  ASSERT_EQ(pooler.allDinoPool.size(), 40u);
  EXPECT_EQ(Indices(pooler).front(), 10);
  for (const auto& character : pooler.allDinoPool) {
    qv::Vec3 toCentre = -character->transform().position() / 20.f;
    qv::Vec3 forward = character->transform().forward();
    EXPECT_NEAR(forward.x, toCentre.x, 1e-4);
    EXPECT_NEAR(forward.z, toCentre.z, 1e-4);
  }
}

TEST_F(PoolerTest, CourseRowsFollowTheMapSpacing) {
  struct Row {
    Map map;
    float spacing;
    float depth;
  };
  const Row rows[] = {{Map::DoorDash, 5, 4}, {Map::SeeSaw, 4.3f, 6}, {Map::JumpClub, 5, 2}};
  for (const Row& row : rows) {
    // This ground spans x from -30 to 30 and z from -10 to 10. For DoorDash the first place is
    // therefore at z -10 + 4 = -6 and the tenth at x -28 + 9 * 5 = 17; the eleventh opens the next
    // row at z -4.7.
    Ground({0, 0, 0}, {60, 1, 20});
    Pooler& pooler = Spawn(row.map, 1);
    ASSERT_EQ(pooler.uniformPos.size(), 50u);
    EXPECT_EQ(pooler.uniformPos[0], qv::Vec3(-28, 1.5f, -10 + row.depth));
    EXPECT_NEAR(pooler.uniformPos[9].x, -28 + 9 * row.spacing, 1e-4);
    EXPECT_NEAR(pooler.uniformPos[10].z, -10 + row.depth + 1.3f, 1e-4);
    world.scenes().LoadScene(5);
    Frames(1);
  }
}

TEST_F(PoolerTest, Map40CharacterRule) {
  EXPECT_TRUE(Pooler::IsMap40Character(Map::BlockParty));
  EXPECT_TRUE(Pooler::IsMap40Character(Map::MemoryMatching));
  EXPECT_TRUE(Pooler::IsMap40Character(Map::CrownSteal));
  // Soccer is false here although it does not field the whole roster either: its ten characters in
  // round one come from a separate rule.
  EXPECT_FALSE(Pooler::IsMap40Character(Map::Soccer));
  EXPECT_FALSE(Pooler::IsMap40Character(Map::Race1));
}

}  // namespace
}  // namespace quorvix
