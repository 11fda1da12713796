#pragma once
// The settings record, stored as JSON under "Settings" with its members in this order.
#include <string>
#include <string_view>

namespace quorvix {

class SettingData {
 public:
  bool Music = true;
  bool SoundFx = true;
  bool Vibrate = true;
  std::string PlayerName;

  // Sets the name and stores the settings (SettingSave::Save).
  void UpdateName(const std::string& name);

  std::string ToJson() const;
  // Members that are missing or of another type keep their values in `base`. Text that is not a
  // JSON object gives `base` unchanged and a warning.
  static SettingData FromJson(std::string_view text, const SettingData& base);
};

}  // namespace quorvix
