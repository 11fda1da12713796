/*
 * Checks how AdsConfig::Update turns remote values into fields, both when all types fit and when
 * one does not.
 */
#include "ads/AdsConfig.h"

#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/services/remoteconfig/RemoteConfigTypeError.h"

namespace quorvix::testing {
namespace {

TEST(AdsConfigTest, ReadsEverySwitch) {
  ConfigData config = DefaultConfig();
  config.Set("inter_period", int64_t{45});
  config.Set("min_fps_show_inter", int64_t{24});
  config.Set("enable_banner", true);
  config.Set("enable_inter", false);
  config.Set("enable_reward", false);
  config.Set("enable_open_ads", true);
  AdsConfig ads;
  ads.Update(config);
  EXPECT_EQ(ads.InterPeriod, 45);
  EXPECT_EQ(ads.MinFpsShowInter, 24);
  EXPECT_TRUE(ads.EnableBanner);
  EXPECT_FALSE(ads.EnableInter);
  EXPECT_FALSE(ads.EnableReward);
  EXPECT_TRUE(ads.EnableOpenAds);
}

TEST(AdsConfigTest, WrongTypeStopsTheUpdateThere) {
  ConfigData config = DefaultConfig();
  config.Set("min_fps_show_inter", int64_t{30});
  config.Set("enable_inter", int64_t{1});
  config.Set("enable_reward", false);
  AdsConfig ads;
  // Nothing is rolled back: min_fps_show_inter is read before the bad value and has already become
  // 30, while enable_reward comes after it, so its false never arrives and the field stays true.
  EXPECT_THROW(ads.Update(config), qv::RemoteConfigTypeError);
  EXPECT_EQ(ads.MinFpsShowInter, 30);
  // The integer 1 is not converted; the field keeps the value it had.
  EXPECT_TRUE(ads.EnableInter);
  EXPECT_TRUE(ads.EnableReward);
}

}  // namespace
}  // namespace quorvix::testing
