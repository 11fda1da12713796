#pragma once
// The device language to the country code that picks the player's names and flag.
#include <array>
#include <string>
#include <string_view>

namespace quorvix {

class CountryFlags {
 public:
  // English names of the ISO 639-1 languages in the order of the usual list, with the code of
  // the language at the same position.
  static const std::array<std::string_view, 182> LIST_LANG;
  static const std::array<std::string_view, 182> LANG_LANG_CODE;
  // 52 pairs: a language code followed by the country chosen for it, both upper case.
  static const std::array<std::string_view, 104> COUNTRY;

  // The lower-case country code for a language given by its English name ("French" gives "fr").
  // The first entry of LIST_LANG containing the name decides the language ("en" when none does);
  // the first pair of that language decides the country ("us" when none does).
  static std::string GetCountryCode(std::string_view languageName);
};

}  // namespace quorvix
