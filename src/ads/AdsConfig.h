#pragma once
// The ad switches from the remote configuration. Only EnableReward steers rewarded videos.
#include <cstdint>

namespace quorvix {

class ConfigData;

class AdsConfig {
 public:
  // Reads the keys in order; a value of another type throws qv::RemoteConfigTypeError, leaving the
  // fields read before it updated and the rest unchanged.
  void Update(const ConfigData& configData);

  int64_t InterPeriod = 60;
  int32_t MinFpsShowInter = 20;
  bool EnableBanner = false;
  bool EnableInter = true;
  bool EnableReward = true;
  bool EnableOpenAds = false;
};

}  // namespace quorvix
