#pragma once
// The device language as an English name ("French", "Vietnamese"), the way the game's tables spell it:
// each name is contained in the country table's list of language names, so the country lookup finds it.
#include <string>
#include <string_view>

#include "platform/services/device/Environment.h"

namespace qv {

inline constexpr std::string_view kUnknownLanguage = "Unknown";

// An ISO 639-1 code, any letter case ("fr", "PT"); also the retired codes "iw", "in" and "ji" that some
// systems still report. "Unknown" for anything else.
std::string LanguageForCode(std::string_view code);

// A POSIX locale name such as "fr_FR.UTF-8", "pt_BR" or "de_DE@euro". "C", "POSIX" and their variants
// ("C.UTF-8") are English: it is the language of the C locale's messages.
std::string LanguageForLocale(std::string_view locale);

// The language of the messages locale: the first set of LC_ALL, LC_MESSAGES and LANG, as POSIX orders
// them. English when none is set, as that means the C locale.
std::string LanguageFromEnvironment(const EnvironmentLookup& environment);

// The current ISO 639-1 code of an English language name from these functions ("French" gives "fr");
// empty for "Unknown" or a name they never give.
std::string CodeForLanguage(std::string_view name);

// A language chosen on the command line: an English name in any letter case ("french") or a code or
// locale ("fr", "fr_FR.UTF-8"). "Unknown" when it is neither.
std::string LanguageForSetting(std::string_view setting);

}  // namespace qv
