#pragma once
// The assets folder and the only way into it for scene data. Files name other files by asset name
// ("Character", "Obstacles/Spinner"): segments of letters, digits, spaces, '_' and '-' separated
// by '/'. Such a name cannot climb out of its folder or be absolute, and a file whose real
// location (after links) lies outside the assets folder is refused.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qv {

class AssetFolder {
 public:
  explicit AssetFolder(std::filesystem::path root);

  static bool IsAssetName(std::string_view name);
  static std::string AssetNameRule();  // for messages
  // The last segment of a name: "Props/Hat" -> "Hat".
  static std::string BaseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

  // The file as messages show it: "assets/scenes/Race1.json".
  std::string DisplayName(std::string_view kind, std::string_view name) const;
  bool Contains(std::string_view kind, std::string_view name) const;
  // The parsed file; throws SceneError for an unsafe name, a missing or unreadable file, a duplicate
  // key or bad JSON (with its line and column).
  nlohmann::json ReadJson(std::string_view kind, std::string_view name) const;
  // Every JSON file of a kind (recursively), as asset names, sorted.
  std::vector<std::string> Names(std::string_view kind) const;

 private:
  std::filesystem::path PathOf(std::string_view kind, std::string_view name) const;
  bool Inside(const std::filesystem::path& file) const;

  std::filesystem::path root_;
};

}  // namespace qv
