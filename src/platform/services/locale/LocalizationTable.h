#pragma once
// Interface texts by key, from assets/locale/<language>.json (one flat JSON object of key to text).
// Texts may hold named parameters written {NAME}. A key missing from the language falls back to
// English, then to the key's text after its last "/" ("Script/Cancel!" gives "Cancel!").
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class LocalizationTable {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view DefaultLanguage = "en";

  // An empty table: every key gives its fallback text.
  LocalizationTable() = default;

  // `language` is a language code such as "fr" or "pt-BR", naming the file. A code that is not of
  // that form (it could name another path), a missing file or damaged JSON leaves English serving.
  static LocalizationTable Load(const std::filesystem::path& localeDirectory, std::string_view language);

  // The language whose file was read; DefaultLanguage when only English serves.
  const std::string& Language() const { return language_; }
  // The folder the table was read from, where the other languages are too.
  const std::filesystem::path& Directory() const { return directory_; }

  bool Contains(std::string_view key) const;
  std::string Get(std::string_view key) const;
  // Each {NAME} of the text is replaced by the value of NAME; the values are not searched again,
  // and placeholders without a value stay as written.
  std::string Get(std::string_view key, const Parameters& parameters) const;

  // The table of the process; empty until the app sets one.
  static const LocalizationTable& Current();
  static void SetCurrent(LocalizationTable table);
  // Counts SetCurrent calls, so that shown texts can tell the language changed.
  static uint64_t Revision();

 private:
  using Texts = std::unordered_map<std::string, std::string>;

  const std::string* Find(std::string_view key) const;

  std::string language_ = std::string(DefaultLanguage);
  std::filesystem::path directory_;
  Texts texts_;
  Texts english_;
};

}  // namespace qv
