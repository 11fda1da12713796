/*
 * Turns a replay back into frames. BeginFrame has to run before each frame is stepped and Frame
 * after it, because press_ carries a recorded press from the one to the other. Until the lobby has
 * settled, frames have a fixed length and empty input; from then on length, input and presses come
 * from the runs in replay_. The random seed takes another way: a hook in MatchReplay, set by the
 * constructor, applies it when the match starts.
 */
#include "app/ReplayPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "app/MatchDriver.h"
#include "core/MatchReplay.h"
#include "core/ScenesManager.h"
#include "maps/RoundRules.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/services/replay/BuildName.h"

namespace quorvix {

namespace {
constexpr float kStartUpFrameSeconds = 1.f / 60.f;
// The recording pressed play in the lobby no sooner than this after it showed: what was started
// by then is started in the playback too.
constexpr double kLobbySettleSeconds = 1.0;
constexpr double kLongestStartUpSeconds = 120;

bool KnownPress(const std::string& press) { return press.empty() || MatchDriver::Knows(press); }
}  // namespace

// Check reads these same keys and refuses a replay that lacks one, so a key renamed here must be
// renamed there too.
nlohmann::json ReplayPlayer::Write(const Settings& settings) {
  return {{"autopilot", settings.autopilot}, {"ads", settings.ads},         {"adsAutoClose", settings.adsAutoClose},
          {"offline", settings.offline},     {"roundScene", settings.roundScene}, {"language", settings.language}};
}

ReplayPlayer::Settings ReplayPlayer::Check(const qv::Replay& replay, const std::string& file) {
  // Throws, so each get below is reached only once the value's presence and type have been tested.
  const auto fail = [&file](const std::string& why) { throw qv::ReplayError(file + ": " + why); };
  if (replay.build != qv::BuildName()) {
    fail("recorded by build " + replay.build + ", and this is build " + std::string(qv::BuildName()) +
         ", which would play it differently; play it with the build that recorded it");
  }
  const nlohmann::json& stored = replay.settings;
  Settings settings;
  const auto flag = [&](const char* name, bool& value) {
    if (!stored.contains(name) || !stored[name].is_boolean()) fail(std::string("settings: \"") + name + "\" is not true or false");
    value = stored[name].get<bool>();
  };
  flag("autopilot", settings.autopilot);
  flag("adsAutoClose", settings.adsAutoClose);
  flag("offline", settings.offline);
  if (!stored.contains("ads") || !stored["ads"].is_string()) fail("settings: \"ads\" is not text");
  settings.ads = stored["ads"].get<std::string>();
  if (settings.ads != "complete" && settings.ads != "skip" && settings.ads != "unavailable" && settings.ads != "fail") {
    fail("settings: \"ads\" is \"" + settings.ads + "\", not complete, skip, unavailable or fail");
  }
  if (!stored.contains("roundScene") || !stored["roundScene"].is_number_integer()) fail("settings: \"roundScene\" is not a whole number");
  const int64_t roundScene = stored["roundScene"].get<int64_t>();
  // Clamped before it is narrowed to int: 4294967299 would otherwise wrap to 3 and could pass for
  // a real scene, while here it is looked up as 1000.
  if (roundScene != -1 && !RulesOfBuildIndex(static_cast<int>(std::clamp<int64_t>(roundScene, -1, 1000)))) {
    fail("settings: \"roundScene\" " + std::to_string(roundScene) + " is no round scene");
  }
  settings.roundScene = static_cast<int>(roundScene);
  if (!stored.contains("language") || !stored["language"].is_string()) fail("settings: \"language\" is not text");
  settings.language = stored["language"].get<std::string>();
  if (replay.frames.front().press != "play") fail("the first frame does not start the match");
  for (const qv::Replay::Frames& run : replay.frames) {
    if (!KnownPress(run.press)) fail("a frame presses \"" + run.press + "\", which no screen has");
  }
  return settings;
}

ReplayPlayer::ReplayPlayer(qv::World& world, qv::Replay replay) : world_(world), replay_(std::move(replay)) {
  // The recorder sets this same hook, so only one of the two can hold it at a time.
  MatchReplay::matchStarting = [seed = replay_.seed] { qv::Random::InitState(seed); };
}

ReplayPlayer::~ReplayPlayer() { MatchReplay::matchStarting = {}; }

bool ReplayPlayer::BeginFrame(float& frameSeconds) {
  qv::TimeState& clock = world_.time();
  if (phase_ == Phase::StartingUp) {
    const qv::Scene& scene = world_.scenes().activeScene();
    // Each change of scene restarts the wait: a lobby that shows at 2.5 s lets the playback begin
    // with the first frame at or after 3.5 s.
    if (scene.buildIndex != lobbySeen_) {
      lobbySeen_ = scene.buildIndex;
      lobbySince_ = clock.time;
    }
    if (scene.name != ScenesManager::Menu || clock.time - lobbySince_ < kLobbySettleSeconds) {
      if (clock.time > kLongestStartUpSeconds) throw std::runtime_error("the replay's lobby never showed");
      qv::Input::state().Republish({});
      frameSeconds = kStartUpFrameSeconds;
      return true;
    }
    // There is no return after this block: the first recorded frame goes out in this same call,
    // stepped from the clock the recorder noted before the match's first step.
    const qv::TimeState& start = replay_.startClock;
    clock.time = start.time;
    clock.realTime = start.realTime;
    clock.fixedTime = start.fixedTime;
    clock.fixedAccumulator = start.fixedAccumulator;
    clock.timeScale = start.timeScale;
    clock.frameCount = start.frameCount;
    phase_ = Phase::Playing;
  }
  if (run_ == replay_.frames.size()) return false;
  const qv::Replay::Frames& run = replay_.frames[run_];
  frameSeconds = run.seconds;
  qv::Input::state().Republish(run.input);
  // A press belongs to the first frame of its run only: with a count of 3 and the press "play",
  // frame one presses and the next two repeat just the length and input.
  if (inRun_ == 0) press_ = run.press;
  if (++inRun_ == run.count) {
    ++run_;
    inRun_ = 0;
  }
  return true;
}

void ReplayPlayer::Frame(const qv::TimeState&) {
  if (press_.empty()) return;
  MatchDriver::Press(press_);
  press_.clear();
}

}  // namespace quorvix
