/*
 * Checks the hexagon floor in two layers: the cube index arithmetic on its own, then whole grids
 * built in a world through the fixture's AddGrid. The grid tests read cells as soon as AddGrid
 * returns, without running a frame, so a grid must be complete once its construction scope closes.
 * CellAt finds cells by the text of their index, so most grid tests also rest on ToString's exact
 * form.
 */
#include "rounds/hexagon/HexGrid.h"

#include <gtest/gtest.h>

#include "HexFloor.h"
#include "rounds/hexagon/CubeIndex.h"
#include "rounds/hexagon/HexMetric.h"

namespace quorvix::test {
namespace {

TEST(CubeIndex, EveryCellCentreMapsBackToItsIndexForBothCellSizes) {
  for (float outer : {HexMetric::outerRadius, HexMetric::startingGround}) {
    const float inner = outer * 0.8660254f;
    for (int x = -6; x <= 6; ++x) {
      for (int z = -6; z <= 6; ++z) {
        const float fx = static_cast<float>(x);
        const float fz = static_cast<float>(z);
        // Centres in a row lie sqrt(3) outer radii apart, rows 1.5, each row shifted half a cell:
        // x 1, z 2 gives (2 * 1.732, 0, 3) times outer.
        const qv::Vec3 centre((fx + fz * 0.5f) * outer * 1.7320508f, 0, outer * 1.5f * fz);
        EXPECT_EQ(CubeIndex::FromPosition(centre, inner, outer), CubeIndex(fx, fz)) << x << "," << z;
      }
    }
  }
}

TEST(CubeIndex, RoundingKeepsWholeIndexesAndFixesTheFarthestComponent) {
  EXPECT_EQ(cube_round(CubeIndex(2, -5, 3)), CubeIndex(2, -5, 3));
  EXPECT_EQ(cube_round(CubeIndex(0.4f, -1.4f, 1)), CubeIndex(0, -1, 1));
  EXPECT_EQ(cube_distance(CubeIndex(0, 0, 0), CubeIndex(3, -5, 2)), 5);
  EXPECT_EQ(CubeIndex(1, -1, 0).ToString(), "[1,-1,0]");
  // A negative zero must print as plain 0, or the same cell would get a second key.
  EXPECT_EQ(CubeIndex(-0.f, 0.f).ToString(), "[0,0,0]");
}

class HexGridTest : public HexFloor {};

TEST_F(HexGridTest, BuildsAHexagonOfCellsAndTheStartingGroundTwoLongerRows) {
  HexGrid& floor = AddGrid(6);
  // Ring k holds 6k cells, so size 6 gives 126 and the centre.
  EXPECT_EQ(floor.hexCells.size(), 3u * 6 * 7 + 1);
  EXPECT_EQ(floor.transform().childCount(), 3 * 6 * 7 + 1);
  EXPECT_FLOAT_EQ(floor.radius, HexMetric::outerRadius);
  HexGrid& start = AddGrid(4, true, {0, 20, 0});
  EXPECT_EQ(start.hexCells.size(), 3u * 4 * 5 + 1 + 2 * 4);
  EXPECT_FLOAT_EQ(start.innerRadius, HexMetric::startingGroundInner);
  // Cells come x ascending: the first start place lies in the outer row x = -5.
  EXPECT_EQ(start.IndexOf(start.transform().GetChild(0).gameObject()), CubeIndex(-5, 1));
}

TEST_F(HexGridTest, RangeListsTheLivingCellsAroundButNeverTheCentre) {
  HexGrid& floor = AddGrid(8);
  qv::GameObject& centre = *CellAt(floor, 0, 0).Cell;
  // Five rings hold 3 * 5 * 6 = 90 cells.
  EXPECT_EQ(floor.GetHexInRange(centre, 5).size(), 90u);
  CellAt(floor, 1, 0).isAlive = false;
  CellAt(floor, 0, 5).isAlive = false;
  // The dead cells lie one and five steps away, so the range includes its outermost ring.
  EXPECT_EQ(floor.GetHexInRange(centre, 5).size(), 88u);
  // At the edge the grid ends: 1 + 2 + ... cells inside, far fewer than 90.
  EXPECT_LT(floor.GetHexInRange(*CellAt(floor, 8, 0).Cell, 5).size(), 50u);
  // Six neighbours less the dead one at (1, 0).
  EXPECT_EQ(floor.GetNeighbors(CubeIndex(0, 0)).size(), 5u);
}

TEST_F(HexGridTest, ALineFiveStepsLongHoldsSixCellsFromStartToEnd) {
  HexGrid& floor = AddGrid(8);
  // The third component counts too: (-3, -2) has y = 5, hence five steps.
  for (auto [x, z] : {std::pair{5.f, 0.f}, {0.f, -5.f}, {-3.f, -2.f}, {2.f, 3.f}}) {
    std::vector<HexCell*> line = floor.GetLine(*CellAt(floor, 0, 0).Cell, *CellAt(floor, x, z).Cell);
    ASSERT_EQ(line.size(), 6u) << x << "," << z;
    EXPECT_EQ(line.front(), &CellAt(floor, 0, 0));
    EXPECT_EQ(line.back(), &CellAt(floor, x, z));
    for (size_t i = 1; i < line.size(); ++i) EXPECT_EQ(cube_distance(line[i - 1]->index, line[i]->index), 1);
  }
}

TEST_F(HexGridTest, ATouchedCellFallsOnce1Point2SecondsAfterItsFirstTouch) {
  HexGrid& floor = AddGrid(3);
  HexCell& cell = CellAt(floor, 1, 1);
  floor.TriggerDestroy(*cell.Cell);
  EXPECT_FALSE(cell.isAlive);
  RunFor(0.9f);
  floor.TriggerDestroy(*cell.Cell);  // a second character on it: nothing starts again
  EXPECT_TRUE(cell.Cell->activeSelf());
  // Now 1.3 s after the first touch; a restarted countdown would keep the cell until 2.1 s.
  RunFor(0.4f);
  EXPECT_FALSE(cell.Cell->activeSelf());
  EXPECT_TRUE(CellAt(floor, 0, 0).Cell->activeSelf());
  // Only the fallen cell faded: the others keep the floor's shared colour.
  EXPECT_EQ(CellAt(floor, 0, 0).Renderer->sharedMaterials.front(), floor.ColorM);
}

}  // namespace
}  // namespace quorvix::test
