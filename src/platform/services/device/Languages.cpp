/*
 * Turns language codes, locale names and environment variables into English language names, and
 * names back into codes, by scanning one constant table from the top. The inputs narrow step by
 * step: the environment yields a locale, the locale is cut down to its language part, and that
 * part is looked up as a code. A setting is tried as a name before it takes the same path. Nothing
 * is kept between calls.
 */
#include "platform/services/device/Languages.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv {
namespace {

struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

// Names follow the spelling of the country table's language list ("Slovene", "Catalan"). "in", "iw" and
// "ji" are retired codes that some systems still report.
constexpr auto kLanguages = std::to_array<LanguageCode>({
    {"af", "Afrikaans"}, {"am", "Amharic"}, {"ar", "Arabic"}, {"az", "Azerbaijani"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"bn", "Bengali"}, {"bs", "Bosnian"}, {"ca", "Catalan"}, {"cs", "Czech"}, {"cy", "Welsh"},
    {"da", "Danish"}, {"de", "German"}, {"el", "Greek"}, {"en", "English"}, {"es", "Spanish"}, {"et", "Estonian"},
    {"eu", "Basque"}, {"fa", "Persian"}, {"fi", "Finnish"}, {"fo", "Faroese"}, {"fr", "French"}, {"ga", "Irish"},
    {"gl", "Galician"}, {"gu", "Gujarati"}, {"he", "Hebrew"}, {"hi", "Hindi"}, {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"hy", "Armenian"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"}, {"iw", "Hebrew"}, {"ja", "Japanese"}, {"ji", "Yiddish"}, {"ka", "Georgian"}, {"kk", "Kazakh"},
    {"km", "Khmer"}, {"kn", "Kannada"}, {"ko", "Korean"}, {"lo", "Lao"}, {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"mk", "Macedonian"}, {"ml", "Malayalam"}, {"mn", "Mongolian"}, {"mr", "Marathi"}, {"ms", "Malay"},
    {"nb", "Norwegian"}, {"nl", "Dutch"}, {"nn", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"}, {"sk", "Slovak"}, {"sl", "Slovene"},
    {"so", "Somali"}, {"sq", "Albanian"}, {"sr", "Serbian"}, {"sv", "Swedish"}, {"sw", "Swahili"}, {"ta", "Tamil"},
    {"th", "Thai"}, {"tl", "Tagalog"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"ur", "Urdu"}, {"uz", "Uzbek"},
    {"vi", "Vietnamese"}, {"yi", "Yiddish"}, {"zh", "Chinese"},
});

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Needed for the way back from name to code: "ji" stands before "yi" in the table, so without this
// test "Yiddish" would give "ji".
bool IsRetiredCode(std::string_view code) { return code == "in" || code == "iw" || code == "ji"; }

bool IsCLocale(std::string_view language) { return language == "C" || language == "POSIX"; }

// The language part of "ll_CC.codeset@modifier".
std::string_view LocaleLanguage(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

}  // namespace

std::string LanguageForCode(std::string_view code) {
  const std::string lower = Lower(code);
  for (const LanguageCode& entry : kLanguages) {
    if (entry.code == lower) return std::string(entry.name);
  }
  return std::string(kUnknownLanguage);
}

std::string CodeForLanguage(std::string_view name) {
  for (const LanguageCode& entry : kLanguages) {
    // The match is exact in letter case and the first row wins, so "Norwegian" gives "nb", not
    // "nn" or "no".
    if (entry.name == name && !IsRetiredCode(entry.code)) return std::string(entry.code);
  }
  return "";
}

std::string LanguageForLocale(std::string_view locale) {
  const std::string_view language = LocaleLanguage(locale);
  // Tested before the table, which has no row for these names and would give "Unknown".
  if (IsCLocale(language)) return "English";
  return LanguageForCode(language);
}

std::string LanguageFromEnvironment(const EnvironmentLookup& environment) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first non-empty variable decides even when its language is not in the table: LC_ALL="xx"
    // with LANG="fr_FR" gives "Unknown", not "French".
    if (std::optional<std::string> locale = NonEmptyVariable(environment, variable)) return LanguageForLocale(*locale);
  }
  return "English";
}

std::string LanguageForSetting(std::string_view setting) {
  const std::string lower = Lower(setting);
  for (const LanguageCode& entry : kLanguages) {
    if (Lower(entry.name) == lower) return std::string(entry.name);
  }
  // Passes the setting as typed, not the lowered copy, because the C locale test is
  // case-sensitive: "C" gives English, "c" gives "Unknown".
  return LanguageForLocale(setting);
}

}  // namespace qv
