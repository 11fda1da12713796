// The profile and settings records as the preference store holds them: any stored text reads as a
// record, and a record written back reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "profile/PlayerData.h"
#include "profile/SettingData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::log::SetLevel(qv::LogLevel::Off);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string profile = quorvix::PlayerData::FromJson(text).ToJson();
  if (quorvix::PlayerData::FromJson(profile).ToJson() != profile) std::abort();

  const quorvix::SettingData defaults;
  const std::string settings = quorvix::SettingData::FromJson(text, defaults).ToJson();
  if (quorvix::SettingData::FromJson(settings, defaults).ToJson() != settings) std::abort();
  return 0;
}
