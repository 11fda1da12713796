#pragma once
// The process-wide platform services a run uses, chosen by its options: preferences, device,
// localisation, remote configuration, analytics and audio.
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {

// What a replay's playback uses in place of the player's own: the preferences as the match found
// them (so the player's save is never touched) and whether the stand-in video closed by itself.
struct ReplayServices {
  qv::PrefsEntries prefs;
  bool adsAutoClose = true;
};

// False, with the reason in error, when the data directory cannot be used.
bool InstallPlatformServices(const AppOptions& options, const std::filesystem::path& assets, std::string& error,
                             const ReplayServices* replay = nullptr);

// Lets worker threads of the services finish before the world they post to goes away.
void FinishPlatformServices();

}  // namespace quorvix
