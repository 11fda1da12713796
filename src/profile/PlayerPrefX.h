#pragma once
// Encodings over the preference store for the kinds it does not hold itself: bools as the
// integers 1 and 0, 64-bit integers as decimal text.
#include <cstdint>
#include <string>

namespace quorvix {

class PlayerPrefX {
 public:
  static void SetBool(const std::string& key, bool value);
  // True exactly when the stored integer is 1.
  static bool GetBool(const std::string& key, bool defaultValue = false);

  static void SetLong(const std::string& key, int64_t value);
  // Text that is not a signed decimal 64-bit integer gives the default and a warning: a damaged
  // store must not stop the game.
  static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
};

}  // namespace quorvix
