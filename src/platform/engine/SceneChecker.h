#pragma once
// Reads every scene of an assets folder's build list and every prefab file as loading would, and
// returns every problem found, one message each; empty when everything reads. A test that every
// shipped scene reads is: EXPECT_THAT(CheckScenes(QV_SOURCE_DIR "/assets"), IsEmpty());
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

std::vector<std::string> CheckScenes(const std::filesystem::path& assetsFolder);

}  // namespace qv
