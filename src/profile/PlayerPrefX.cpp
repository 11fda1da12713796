/*
 * Translates bools and 64-bit integers to and from the integer and string entries of the
 * preference store.
 */
#include "profile/PlayerPrefX.h"

#include <charconv>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {

void PlayerPrefX::SetBool(const std::string& key, bool value) { qv::PrefsStore::Current().SetInt(key, value ? 1 : 0); }

bool PlayerPrefX::GetBool(const std::string& key, bool defaultValue) {
  return qv::PrefsStore::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefX::SetLong(const std::string& key, int64_t value) {
  qv::PrefsStore::Current().SetString(key, std::to_string(value));
}

int64_t PlayerPrefX::GetLong(const std::string& key, int64_t defaultValue) {
  // The default travels as text too, so an absent key takes the same parsing path and gives no
  // warning.
  const std::string text = qv::PrefsStore::Current().GetString(key, std::to_string(defaultValue));
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12ab" parses as 12 but stops early and is refused, as is a
  // number beyond 64 bits.
  if (error != std::errc() || stop != end || text.empty()) {
    qv::log::Warning("PlayerPrefX: \"", key, "\" holds \"", text, "\", not a 64-bit integer; using ", defaultValue);
    return defaultValue;
  }
  return value;
}

}  // namespace quorvix
