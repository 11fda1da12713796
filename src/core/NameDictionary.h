#pragma once
// Bot names by country code, in the order of the source (that order also numbers the flag
// sprites). Source: a JSON object whose keys are country codes and whose values are name arrays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvix {

class NameDictionary {
 public:
  using Entry = std::pair<std::string, std::vector<std::string>>;

  NameDictionary() = default;
  explicit NameDictionary(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // Nothing for text that is not such an object; entries that are not arrays of strings are
  // skipped with a warning, non-string names dropped.
  static std::optional<NameDictionary> Parse(std::string_view json);
  static std::optional<NameDictionary> LoadFile(const std::filesystem::path& file);

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string> Keys() const;
  // Country codes are compared exactly, letter case included.
  bool Contains(std::string_view countryCode) const;
  // -1 when absent.
  int IndexOf(std::string_view countryCode) const;
  // Empty when absent.
  const std::vector<std::string>& Names(std::string_view countryCode) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace quorvix
