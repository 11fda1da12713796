/*
 * Maps a language name to a country code in two table searches: name to language code, then
 * language code to country. GetCountryCode lowers both sides of each comparison, so the case of
 * the input and of the tables does not matter. Both searches take the first hit, which makes the
 * order of the entries part of the behaviour.
 */
#include "core/CountryFlags.h"

#include <algorithm>
#include <cctype>

namespace quorvix {
namespace {

// std::tolower needs a value in the range of unsigned char, and the bytes of accented letters may
// be negative as plain char, hence the lambda's parameter type. In the default C locale those
// bytes stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

// Shares its index with LANG_LANG_CODE, so an entry added, removed or moved here needs the same
// change there. A name that is part of a longer one must stand first: "Malay" comes before
// "Malayalam" and so gives "ms", not "ml".
const std::array<std::string_view, 182> CountryFlags::LIST_LANG{
    "Abkhaz", "Afar", "Afrikaans", "Akan", "Albanian", "Amharic", "Arabic", "Aragonese", "Armenian", "Assamese",
    "Avaric", "Avestan", "Aymara", "Azerbaijani", "Bambara", "Bashkir", "Basque", "Belarusian", "Bengali", "Bihari",
    "Bislama", "Bosnian", "Breton", "Bulgarian", "Burmese", "Catalan; Valencian", "Chamorro", "Chechen", "Chichewa;",
    "Chinese", "Chuvash", "Cornish", "Corsican", "Cree", "Croatian", "Czech", "Danish", "Divehi", "Dutch", "English",
    "Esperanto", "Estonian", "Ewe", "Faroese", "Fijian", "Finnish", "French", "Fula", "Galician", "Georgian",
    "German", "Greek", "Guaraní", "Gujarati", "Haitian", "Hausa", "Hebrew", "Herero", "Hindi", "Hiri Motu",
    "Hungarian", "Interlingua", "Indonesian", "Interlingue", "Irish", "Igbo", "Inupiaq", "Ido", "Icelandic",
    "Italian", "Inuktitut", "Japanese", "Javanese", "Kalaallisut", "Kannada", "Kanuri", "Kashmiri", "Kazakh", "Khmer",
    "Kikuyu", "Kinyarwanda", "Kirghiz", "Komi", "Kongo", "Korean", "Kurdish", "Kwanyama", "Latin", "Luxembourgish",
    "Luganda", "Limburgish", "Lingala", "Lao", "Lithuanian", "Luba-Katanga", "Latvian", "Manx", "Macedonian",
    "Malagasy", "Malay", "Malayalam", "Maltese", "Māori", "Marathi", "Marshallese", "Mongolian", "Nauru", "Navajo",
    "Norwegian", "North Ndebele", "Nepali", "Ndonga", "Norwegian Nynorsk", "Norwegian", "Nuosu", "South Ndebele",
    "Occitan", "Ojibwe", "Church Slavic", "Oromo", "Oriya", "Ossetian", "Panjabi", "Pāli", "Persian", "Polish",
    "Pashto", "Portuguese", "Quechua", "Romansh", "Kirundi", "Romanian", "Russian", "Sanskrit", "Sardinian", "Sindhi",
    "Northern Sami", "Samoan", "Sango", "Serbian", "Scottish Gaelic", "Shona", "Sinhala", "Slovak", "Slovene",
    "Somali", "Southern Sotho", "Spanish", "Sundanese", "Swahili", "Swati", "Swedish", "Tamil", "Telugu", "Tajik",
    "Thai", "Tigrinya", "Tibetan Standard", "Turkmen", "Tagalog", "Tswana", "Tonga", "Turkish", "Tsonga", "Tatar",
    "Twi", "Tahitian", "Uighur", "Ukrainian", "Urdu", "Uzbek", "Venda", "Vietnamese", "Volapük", "Walloon", "Welsh",
    "Wolof", "Western Frisian", "Xhosa", "Yiddish", "Yoruba", "Zhuang, Chuang"};

const std::array<std::string_view, 182> CountryFlags::LANG_LANG_CODE{
    "ab", "aa", "af", "ak", "sq", "am", "ar", "an", "hy", "as", "av", "ae", "ay", "az", "bm", "ba", "eu", "be", "bn",
    "bh", "bi", "bs", "br", "bg", "my", "ca", "ch", "ce", "ny", "zh", "cv", "kw", "co", "cr", "hr", "cs", "da", "dv",
    "nl", "en", "eo", "et", "ee", "fo", "fj", "fi", "fr", "ff", "gl", "ka", "de", "el", "gn", "gu", "ht", "ha", "he",
    "hz", "hi", "ho", "hu", "ia", "id", "ie", "ga", "ig", "ik", "io", "is", "it", "iu", "ja", "jv", "kl", "kn", "kr",
    "ks", "kk", "km", "ki", "rw", "ky", "kv", "kg", "ko", "ku", "kj", "la", "lb", "lg", "li", "ln", "lo", "lt", "lu",
    "lv", "gv", "mk", "mg", "ms", "ml", "mt", "mi", "mr", "mh", "mn", "na", "nv", "nb", "nd", "ne", "ng", "nn", "no",
    "ii", "nr", "oc", "oj", "cu", "om", "or", "os", "pa", "pi", "fa", "pl", "ps", "pt", "qu", "rm", "rn", "ro", "ru",
    "sa", "sc", "sd", "se", "sm", "sg", "sr", "gd", "sn", "si", "sk", "sl", "so", "st", "es", "su", "sw", "ss", "sv",
    "ta", "te", "tg", "th", "ti", "bo", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk", "ur", "uz",
    "ve", "vi", "vo", "wa", "cy", "wo", "fy", "xh", "yi", "yo", "za"};

// Even positions hold languages, odd ones countries. Several languages may share a country, as CA,
// ES, EU and GL do with ES.
const std::array<std::string_view, 104> CountryFlags::COUNTRY{
    "AF", "ZA", "AR", "SA", "BE", "BY", "BG", "BG", "BS", "BA", "CA", "ES", "CS", "CZ", "DA", "DK", "DE", "DE",
    "EL", "GR", "EN", "US", "ES", "ES", "ET", "EE", "EU", "ES", "FA", "IR", "FI", "FI", "FR", "FR", "GL", "ES",
    "HE", "IL", "HI", "IN", "HR", "HR", "ID", "ID", "IS", "IS", "IT", "IT", "JA", "JP", "KA", "GE", "KM", "KH",
    "KN", "IN", "KO", "KR", "LO", "LA", "LT", "LT", "MI", "NZ", "ML", "IN", "MS", "MY", "NL", "NL", "NN", "NO",
    "NO", "NO", "PH", "PH", "PT", "PT", "RO", "RO", "RU", "RU", "SK", "SK", "SL", "SI", "SO", "SO", "SQ", "AL",
    "SV", "SE", "TA", "IN", "TH", "TH", "TR", "TR", "UK", "UA", "VI", "VN", "ZH", "CN"};

std::string CountryFlags::GetCountryCode(std::string_view languageName) {
  const std::string name = Lower(languageName);
  std::string languageCode = "en";
  for (size_t i = 0; i < LIST_LANG.size(); ++i) {
    // Looks for the given name inside the entry, not the other way round, so "Catalan" finds
    // "Catalan; Valencian". An empty name is found in the first entry and ends as "us", because
    // "ab" has no pair.
    if (Lower(LIST_LANG[i]).find(name) != std::string::npos) {
      languageCode = Lower(LANG_LANG_CODE[i]);
      break;
    }
  }
  // Stepping by two compares languages alone. Otherwise "es" would hit the country of the pair CA,
  // ES and return the next entry, "cs".
  for (size_t i = 0; i + 1 < COUNTRY.size(); i += 2) {
    if (Lower(COUNTRY[i]) == languageCode) return Lower(COUNTRY[i + 1]);
  }
  // Reached by a known language without a pair, such as Latvian with "lv"; an unknown name has
  // already become "us" through the pair EN, US.
  return "us";
}

}  // namespace quorvix
