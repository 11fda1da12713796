/*
 * Checks that the gold balance is read from the store when the manager is created, and that each
 * change reaches both the store and the subscribers. The fixture writes the starting gold, adds
 * the component and only then subscribes, so the recorded events hold later changes alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MemoryStoreFixture.h"
#include "platform/engine/World.h"
#include "profile/CoinManager.h"
#include "profile/KeyGame.h"

namespace quorvix {
namespace {

class CoinManagerTest : public ::testing::Test {
 protected:
  CoinManager& Create(int32_t storedGold) {
    // Must come before the component is added, which reads its balance at that moment.
    store.SetInt(KeyGame::TOTAL_COIN, storedGold);
    CoinManager& coins = world.CreateObject("Coins").AddComponent<CoinManager>();
    coins.OnTotalCoinChanged.Subscribe([this](int32_t total) { events.push_back(total); });
    return coins;
  }

  // Declared before the world, so the store is installed before any component can ask for it.
  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
  qv::World world;
  std::vector<int32_t> events;
};

TEST_F(CoinManagerTest, CreationReadsTheStoredGold) {
  EXPECT_EQ(Create(320).TotalCoin(), 320);
  EXPECT_EQ(CoinManager::Instance()->TotalCoin(), 320);
}

TEST_F(CoinManagerTest, EveryChangeIsStoredAndAnnounced) {
  CoinManager& coins = Create(10);
  coins.PlusCoin(90);
  EXPECT_EQ(store.GetInt(KeyGame::TOTAL_COIN, -1), 100);
  EXPECT_TRUE(coins.SubtractCoin(100));
  EXPECT_EQ(store.GetInt(KeyGame::TOTAL_COIN, -1), 0);
  coins.SetCoin(75);
  EXPECT_EQ(store.GetInt(KeyGame::TOTAL_COIN, -1), 75);
  // Listeners get the new total and not the difference: 10 + 90, then 100 - 100, then the value
  // set.
  EXPECT_EQ(events, (std::vector<int32_t>{100, 0, 75}));
}

TEST_F(CoinManagerTest, TooLittleGoldChangesNothing) {
  CoinManager& coins = Create(49);
  EXPECT_FALSE(coins.SubtractCoin(50));
  EXPECT_EQ(coins.TotalCoin(), 49);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(store.GetInt(KeyGame::TOTAL_COIN, -1), 49);
}

TEST_F(CoinManagerTest, LargeGainsStopAtTheLargestBalance) {
  // Five below the largest value, so adding 100 would overflow; the balance stops at the limit
  // instead.
  CoinManager& coins = Create(std::numeric_limits<int32_t>::max() - 5);
  coins.PlusCoin(100);
  EXPECT_EQ(coins.TotalCoin(), std::numeric_limits<int32_t>::max());
}

TEST_F(CoinManagerTest, ALaterCopyDestroysItselfAndTheFirstStays) {
  CoinManager& first = Create(5);
  qv::GameObject& second = world.CreateObject("Coins from another scene");
  second.AddComponent<CoinManager>();
  world.Step(0.02f);
  EXPECT_EQ(CoinManager::Instance(), &first);
  EXPECT_EQ(world.Find("Coins from another scene"), nullptr);
}

TEST_F(CoinManagerTest, UnsubscribedListenersHearNothing) {
  CoinManager& coins = Create(0);
  std::vector<int32_t> heard;
  const auto id = coins.OnTotalCoinChanged.Subscribe([&](int32_t total) { heard.push_back(total); });
  coins.PlusCoin(1);
  coins.OnTotalCoinChanged.Unsubscribe(id);
  coins.PlusCoin(1);
  // The second gain, to 2, comes after the unsubscribe and is not heard.
  EXPECT_EQ(heard, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace quorvix
