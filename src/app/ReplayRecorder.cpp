/*
 * Collects one match at a time in replay_, which is empty between matches. A frame goes through
 * BeforeStep, which notes clock, length and input, then the world's step, in which the MatchReplay
 * hook may call StartMatch, then AfterStep, which adds the frame. SaveNow takes the match out of
 * replay_, writes it to file_ and prunes the folder. It serves the return to the lobby, the next
 * match, the end of the run and a request to watch at once.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <vector>

#include "core/MatchReplay.h"
#include "core/ScenesManager.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/clouddb/HttpCloudDatabase.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/services/replay/BuildName.h"
#include "platform/ui/UiSystem.h"

namespace quorvix {

namespace {

// "match-20270105-041522-347" (a copy number follows): names sort as the matches were played.
std::string NameForNow() {
  // Stamp and milliseconds come from this one reading, and the stamp is in UTC, so a change to or
  // from summer time does not upset the order of the names.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char name[48];
  std::snprintf(name, sizeof name, "match-%s-%03d", stamp, static_cast<int>(milliseconds));
  return name;
}

}  // namespace

ReplayRecorder::ReplayRecorder(qv::World& world, std::filesystem::path folder, uint32_t runSeed,
                               nlohmann::json settings)
    : world_(world), folder_(std::move(folder)), runSeed_(runSeed), settings_(std::move(settings)) {
  MatchReplay::matchStarting = [this] { StartMatch(); };
}

// The hook holds a pointer to this recorder, so it must not outlive it.
ReplayRecorder::~ReplayRecorder() { MatchReplay::matchStarting = {}; }

void ReplayRecorder::StartMatch() {
  // Has to come before file_ is set below, which still names the earlier match's file.
  SaveNow();  // the match before ends where this one begins
  const auto seed = static_cast<uint32_t>(qv::Random::Range(0, INT_MAX));
  qv::Random::InitState(seed);
  qv::Replay& replay = replay_.emplace();
  replay.build = qv::BuildName();
  replay.seed = seed;
  replay.runSeed = runSeed_;
  replay.screen = qv::UiSystem::Get().screenSize();
  replay.settings = settings_;
  replay.remoteValues = qv::RemoteConfigService::Current().ActiveValues();
  replay.prefs = qv::PrefsStore::Current().Entries();
  // A replay is a file to pass on; the leaderboard account's token stays on this machine (a
  // playback never reaches the board anyway).
  replay.prefs.erase(qv::HttpCloudDatabase::kAccountKey);
  // The clock from before this step, since a playback steps this same frame again from it.
  replay.startClock = clockBefore_;
  const std::string name = NameForNow();
  // The test looks at the path built by the pass before: "-1" is built unconditionally, and "-2"
  // only if "-1" exists.
  for (int copy = 1; copy == 1 || std::filesystem::exists(file_); ++copy) {
    file_ = folder_ / (name + "-" + std::to_string(copy) + qv::Replay::kExtension);
  }
  startedThisFrame_ = true;
}

void ReplayRecorder::BeforeStep(float frameSeconds) {
  clockBefore_ = world_.time();
  frameSeconds_ = frameSeconds;
  input_ = qv::Input::state().Published();
  // A press noted before this call is lost, so NotePress belongs between BeforeStep and AfterStep.
  press_.clear();
  startedThisFrame_ = false;
}

void ReplayRecorder::AfterStep() {
  if (!replay_) return;
  // The match's first frame is played back from its press alone: its input chose to start it.
  if (startedThisFrame_) {
    replay_->AddFrame(frameSeconds_, {}, "play");
  } else {
    replay_->AddFrame(frameSeconds_, input_, press_);
  }
  // The starting frame is exempt: should the lobby still be the active scene in it, the match
  // would be closed after a single frame.
  if (!startedThisFrame_ && world_.scenes().activeScene().name == ScenesManager::Menu) SaveNow();
}

std::optional<std::filesystem::path> ReplayRecorder::SaveNow() {
  if (!replay_) return std::nullopt;
  const qv::Replay replay = std::move(*replay_);
  // Emptied before writing, so a failed write is not tried again, and AfterStep records nothing
  // more until another match starts.
  replay_.reset();
  try {
    std::filesystem::create_directories(folder_);
    qv::SaveReplay(replay, file_);
    qv::log::Info("Replay of the match written to ", file_.string(), " (", replay.FrameCount(), " frames)");
    Prune(folder_, kKept);
    return file_;
  } catch (const std::exception& failure) {
    qv::log::Error("The replay of the match could not be kept: ", failure.what());
    return std::nullopt;
  }
}

void ReplayRecorder::Prune(const std::filesystem::path& folder, int kept) {
  std::vector<std::filesystem::path> replays;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == qv::Replay::kExtension) replays.push_back(entry.path());
  }
  if (static_cast<int>(replays.size()) <= kept) return;
  // Age is judged by name alone. With 12 replays and 10 to keep, indexes 0 and 1 are removed.
  std::sort(replays.begin(), replays.end());
  for (size_t index = 0; index + kept < replays.size(); ++index) {
    std::error_code error;
    std::filesystem::remove(replays[index], error);
    if (error) qv::log::Warning("Could not remove the old replay ", replays[index].string(), ": ", error.message());
  }
}

}  // namespace quorvix
