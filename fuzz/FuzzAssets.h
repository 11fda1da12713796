#pragma once
// A private copy of the shipped assets folder for one fuzzing process, removed at exit, so that an
// input can stand in for one of its files while the rest is as shipped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qv::fuzz {

// The copy, made on the first call. Its build lists two scenes: "Fuzz" (scenes/Fuzz.json) and
// "FuzzPrefab", one instance of the prefab "Fuzz" (prefabs/Fuzz.json).
const std::filesystem::path& AssetsCopy();
// A folder of its own under the process's temporary folder.
std::filesystem::path ScratchFolder(std::string_view name);
void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

}  // namespace qv::fuzz
