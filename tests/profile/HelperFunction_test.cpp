/*
 * Tests the distance checks and the shuffle of HelperFunction. The shuffle draws from the shared
 * qv::Random, so the Shuffled helper seeds it before each run to make the order depend on nothing
 * but the seed and the length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "profile/HelperFunction.h"

namespace quorvix {
namespace {

// The wanted values are squared lengths on the ground plane: from (0, 0, 0) to (3, 0, 4) is 9 + 16
// = 25, not 5. The second case adds 60 of height and must still give 25.
TEST(HelperFunctionTest, DistanceIgnoresHeight) {
  struct Case {
    qv::Vec3 start, end;
    float want;
  };
  const Case cases[] = {
      {{0, 0, 0}, {3, 0, 4}, 25},
      {{0, -10, 0}, {3, 50, 4}, 25},
      {{1, 2, 3}, {1, 9, 3}, 0},
      {{-2, 0, 5}, {2, 0, 2}, 25},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HelperFunction::DistanceCheck(c.start, c.end), c.want);
    EXPECT_FLOAT_EQ(HelperFunction::SeeSawDistanceCheck(c.start, c.end), c.want);
  }
}

std::vector<int> Shuffled(uint32_t seed, int count) {
  qv::Random::InitState(seed);
  std::vector<int> items(count);
  std::iota(items.begin(), items.end(), 0);
  HelperFunction::Shuffle(items);
  return items;
}

TEST(HelperFunctionTest, ShuffleIsAPermutationThatRepeatsWithTheSeed) {
  const std::vector<int> first = Shuffled(7, 50);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(50);
  std::iota(identity.begin(), identity.end(), 0);
  // Equal once sorted means that no item was lost or repeated.
  EXPECT_EQ(sorted, identity);
  EXPECT_NE(first, identity);
  EXPECT_EQ(Shuffled(7, 50), first);
  EXPECT_NE(Shuffled(8, 50), first);
}

TEST(HelperFunctionTest, ShuffleReachesEveryOrderOfThree) {
  std::vector<std::vector<int>> seen;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    std::vector<int> order = Shuffled(seed, 3);
    if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
  }
  // Three items have 3! = 6 orders and each is kept once, so a size of 6 means all were reached.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(HelperFunctionTest, ShortListsAreLeftAsTheyAre) {
  std::vector<std::string> empty;
  HelperFunction::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<std::string> one{"only"};
  HelperFunction::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace quorvix
