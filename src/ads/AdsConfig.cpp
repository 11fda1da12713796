/*
 * Copies six ad settings from the parsed remote configuration into the matching fields, one key at
 * a time, narrowing the frame-rate limit to 32 bits.
 */
#include "ads/AdsConfig.h"

#include "online/ConfigData.h"

namespace quorvix {

void AdsConfig::Update(const ConfigData& configData) {
  InterPeriod = configData.GetLong("inter_period");
  MinFpsShowInter = static_cast<int32_t>(configData.GetLong("min_fps_show_inter"));
  EnableBanner = configData.GetBool("enable_banner");
  EnableInter = configData.GetBool("enable_inter");
  EnableReward = configData.GetBool("enable_reward");
  EnableOpenAds = configData.GetBool("enable_open_ads");
}

}  // namespace quorvix
