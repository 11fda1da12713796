#pragma once
#include <filesystem>
#include <string>

#include "platform/engine/World.h"

namespace quorvix {

// Serves the world's scenes from the scene files of the assets folder. False, with the reason in
// error, when the build list cannot be read.
bool InstallSceneCatalog(qv::World& world, const std::filesystem::path& assets, std::string& error);

}  // namespace quorvix
