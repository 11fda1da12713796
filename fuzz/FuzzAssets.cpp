/*
 * Gives each fuzzing process a folder named by its process id, so processes running side by side
 * do not overwrite each other's files. ScratchFolder and AssetsCopy both build beneath it; the
 * assets are copied once and later calls return the same path. WriteFile truncates first, so a
 * short input keeps no tail of a longer one.
 */
#include "FuzzAssets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace qv::fuzz {

namespace {

const std::filesystem::path& ProcessFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("quorvix-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ProcessFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

}  // namespace

std::filesystem::path ScratchFolder(std::string_view name) {
  auto path = ProcessFolder() / name;
  std::filesystem::create_directories(path);
  return path;
}

const std::filesystem::path& AssetsCopy() {
  static const std::filesystem::path assets = [] {
    auto path = ProcessFolder() / "assets";
    // The copy comes first: it creates the scenes folder that the two writes need, and it would
    // fail on a build.json already there.
    std::filesystem::copy(QV_SOURCE_DIR "/assets", path, std::filesystem::copy_options::recursive);
    std::ofstream(path / "scenes" / "build.json", std::ios::trunc) << R"({"scenes": ["Fuzz", "FuzzPrefab"]})";
    std::ofstream(path / "scenes" / "FuzzPrefab.json", std::ios::trunc) << R"({"objects": [{"prefab": "Fuzz"}]})";
    return path;
  }();
  return assets;
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace qv::fuzz
