/*
 * Reads a JSON object of country codes and name lists into a vector of entries, which the lookups
 * search in order. LoadFile reads the text and hands it to Parse; either returns nullopt after
 * logging when there is no usable object.
 */
#include "core/NameDictionary.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"

namespace quorvix {

std::optional<NameDictionary> NameDictionary::Parse(std::string_view json) {
  std::string problem;
  // The ordered JSON type keeps the countries in file order, which Keys and IndexOf then expose. A
  // failed parse becomes a null value and is caught by the object check below.
  const nlohmann::ordered_json document =
      qv::JsonLimits{}.Parse<nlohmann::ordered_json>(json, problem).value_or(nlohmann::ordered_json());
  if (!document.is_object()) {
    qv::log::Error("NameDictionary: the name dictionary is not a JSON object", problem.empty() ? "" : ": ", problem);
    return std::nullopt;
  }
  std::vector<Entry> entries;
  for (const auto& [country, names] : document.items()) {
    if (!names.is_array()) {
      qv::log::Warning("NameDictionary: the names of \"", country, "\" are not an array; skipped");
      continue;
    }
    Entry entry{country, {}};
    for (const auto& name : names) {
      // Entries that are not strings are dropped silently, so a country can end up with an empty
      // list; callers must check before picking a name.
      if (name.is_string()) entry.second.push_back(name.get<std::string>());
    }
    entries.push_back(std::move(entry));
  }
  return NameDictionary(std::move(entries));
}

std::optional<NameDictionary> NameDictionary::LoadFile(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) {
    qv::log::Error("NameDictionary: cannot read ", file.string());
    return std::nullopt;
  }
  std::ostringstream content;
  content << stream.rdbuf();
  return Parse(content.str());
}

std::vector<std::string> NameDictionary::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.first);
  return keys;
}

bool NameDictionary::Contains(std::string_view countryCode) const { return IndexOf(countryCode) >= 0; }

int NameDictionary::IndexOf(std::string_view countryCode) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == countryCode) return static_cast<int>(i);
  }
  return -1;
}

// An unknown code yields a shared empty list, static so that the returned reference stays valid.
// Otherwise the reference points into this dictionary and must not outlive it.
const std::vector<std::string>& NameDictionary::Names(std::string_view countryCode) const {
  static const std::vector<std::string> none;
  const int index = IndexOf(countryCode);
  return index < 0 ? none : entries_[index].second;
}

}  // namespace quorvix
