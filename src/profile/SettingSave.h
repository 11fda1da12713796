#pragma once
// Holder of the one settings record of the process.
#include <string>
#include <string_view>

#include "profile/SettingData.h"

namespace quorvix {

class SettingSave {
 public:
  static constexpr const char* Key = "Settings";

  static SettingData playerData;
  // "#" and the first five characters of the device's unique identifier, so a device always gets
  // the same default name.
  static std::string NameDefault;

  // Makes the new record for this device; runs once at start-up, before Load.
  static void Create(std::string_view deviceUniqueIdentifier);
  static void Save();
  // Absent or empty text keeps the record as it is; otherwise the stored one replaces it.
  static void Load();
};

}  // namespace quorvix
