/*
 * Loads interface texts from JSON files and looks them up by key, filling in named parameters on
 * request. Load reads English first and then the chosen language into a second map, so a lookup
 * can fall from one to the other before the key itself serves as text. One table is shared by the
 * process; replacing it also raises a revision number.
 */
#include "platform/services/locale/LocalizationTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

// Two or three letters, optionally a region or script after "-" or "_": nothing that can leave
// the locale folder or name another file.
bool IsLanguageCode(std::string_view code) {
  auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  const size_t split = code.find_first_of("-_");
  // Without a separator split is npos and base is the whole code. "pt-BR" splits into "pt" and
  // "BR"; "zh-Hant-TW" is refused, because its region "Hant-TW" still holds a "-".
  const std::string_view base = code.substr(0, split);
  if (base.size() < 2 || base.size() > 3 || !std::all_of(base.begin(), base.end(), isLetter)) return false;
  if (split == std::string_view::npos) return true;
  const std::string_view region = code.substr(split + 1);
  return !region.empty() && region.size() <= 8 && std::all_of(region.begin(), region.end(), isAlnum);
}

std::optional<std::unordered_map<std::string, std::string>> ReadTexts(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) return std::nullopt;
  std::ostringstream content;
  content << stream.rdbuf();
  std::string problem;
  // A failed parse becomes a null value, so it takes the same branch below as valid JSON that is
  // not an object.
  const nlohmann::json table = JsonLimits{}.Parse(content.str(), problem).value_or(nlohmann::json());
  if (!table.is_object()) {
    log::Warning("LocalizationTable: ", file.string(), " is not a JSON object; its texts are not used",
                 problem.empty() ? "" : ": ", problem);
    return std::nullopt;
  }
  std::unordered_map<std::string, std::string> texts;
  for (const auto& [key, text] : table.items()) {
    if (text.is_string()) {
      texts.emplace(key, text.get<std::string>());
    } else {
      log::Warning("LocalizationTable: ", file.string(), ": the text of \"", key, "\" is not a string");
    }
  }
  return texts;
}

LocalizationTable& CurrentTable() {
  static LocalizationTable table;
  return table;
}

}  // namespace

LocalizationTable LocalizationTable::Load(const std::filesystem::path& localeDirectory, std::string_view language) {
  LocalizationTable table;
  table.directory_ = localeDirectory;
  const std::string english(DefaultLanguage);
  if (auto texts = ReadTexts(localeDirectory / (english + ".json"))) {
    table.english_ = std::move(*texts);
  } else {
    log::Warning("LocalizationTable: no English texts in ", localeDirectory.string());
  }
  // English is already loaded, so texts_ stays empty and language_ keeps its default.
  if (language == DefaultLanguage) return table;
  if (!IsLanguageCode(language)) {
    log::Warning("LocalizationTable: \"", language, "\" is not a language code; using English");
    return table;
  }
  const std::string name(language);
  if (auto texts = ReadTexts(localeDirectory / (name + ".json"))) {
    table.texts_ = std::move(*texts);
    // Set together with the texts, so on the fallback paths Language() still reports English.
    table.language_ = name;
  } else {
    log::Info("LocalizationTable: no texts for \"", name, "\"; using English");
  }
  return table;
}

// The pointer refers into this table's maps and is good only until the table is replaced or
// destroyed; Get copies the text for that reason.
const std::string* LocalizationTable::Find(std::string_view key) const {
  const std::string name(key);
  if (auto text = texts_.find(name); text != texts_.end()) return &text->second;
  if (auto text = english_.find(name); text != english_.end()) return &text->second;
  return nullptr;
}

bool LocalizationTable::Contains(std::string_view key) const { return Find(key) != nullptr; }

std::string LocalizationTable::Get(std::string_view key) const {
  if (const std::string* text = Find(key)) return *text;
  const size_t slash = key.rfind('/');
  // A key without a slash comes back whole, and one ending in a slash gives an empty text.
  return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

std::string LocalizationTable::Get(std::string_view key, const Parameters& parameters) const {
  const std::string text = Get(key);
  std::string result;
  result.reserve(text.size());
  size_t position = 0;
  // Each pass handles one "{" and the nearest brace after it. With NAME set to "Bo", "Hi {{NAME}!"
  // first copies "Hi {" and moves to the second brace, then replaces {NAME}, giving "Hi {Bo!".
  while (true) {
    const size_t open = text.find('{', position);
    if (open == std::string::npos) break;
    const size_t next = text.find_first_of("{}", open + 1);
    if (next == std::string::npos) break;
    if (text[next] == '{') {  // a lone "{": the placeholder, if any, starts at the next one
      result.append(text, position, next - position);
      position = next;
      continue;
    }
    result.append(text, position, open - position);
    const std::string_view name = std::string_view(text).substr(open + 1, next - open - 1);
    // Names are compared exactly, and the first of duplicate names wins.
    auto value = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
    if (value != parameters.end()) {
      result += value->second;
    } else {
      result.append(text, open, next - open + 1);
    }
    position = next + 1;
  }
  // Copies what follows the last placeholder, including a "{" that was left unclosed.
  result.append(text, position, std::string::npos);
  return result;
}

const LocalizationTable& LocalizationTable::Current() { return CurrentTable(); }

namespace {
uint64_t revision = 0;
}  // namespace

void LocalizationTable::SetCurrent(LocalizationTable table) {
  // Assigns into the one shared object, so references from Current() stay valid and see the new
  // texts.
  CurrentTable() = std::move(table);
  ++revision;
}

uint64_t LocalizationTable::Revision() { return revision; }

}  // namespace qv
