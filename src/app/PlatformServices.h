#pragma once
// The process-wide platform services a run uses, chosen by its options: preferences, device,
// localisation, remote configuration, analytics and audio.
#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace quorvix {

// False, with the reason in error, when the data directory cannot be used.
bool InstallPlatformServices(const AppOptions& options, const std::filesystem::path& assets, std::string& error);

// Lets worker threads of the services finish before the world they post to goes away.
void FinishPlatformServices();

}  // namespace quorvix
