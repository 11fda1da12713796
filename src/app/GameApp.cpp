/*
 * Runs the game from the parsed options to the exit code. Run calls SetUp, which builds the
 * services, the window, the world and its systems in an order where each step uses the ones before
 * it, and then enters one of three loops: headless, windowed or replay. Each loop steps the world
 * once a frame and afterwards looks at fatalError_, where scene and input-script errors are
 * gathered. A run of one's own has recorder_ and no player_, a replay the reverse, so code shared
 * by both must test for them. PrepareReplay rewrites options_ so that the rest of the set-up can
 * treat a replay much like any other run.
 */
#include "app/GameApp.h"

#include <charconv>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/MatchDriver.h"
#include "app/PlatformServices.h"
#include "app/ReplayPlayer.h"
#include "core/MatchReplay.h"
#include "characters/PlayerAutopilot.h"
#include "core/GameManager.h"
#include "core/ScenesManager.h"
#include "maps/RoundRules.h"
#include "app/SceneCatalog.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "online/LeaderboardPanel.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/services/events/EventStream.h"
#include "platform/services/clouddb/CloudDatabase.h"
#include "platform/services/device/DataDirectory.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/notifications/NotificationDeliverySystem.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/ui/UiSystem.h"
#include "profile/DisplaySave.h"
#include "ui/lobby/NameChanger.h"

namespace quorvix {

namespace {
// Sixty steps make one game second, so a headless run with --seconds 10 takes about 600 steps
// however long they last on the clock.
constexpr float kSimulatedFrameSeconds = 1.f / 60.f;
constexpr float kLongestWindowFrameSeconds = 0.1f;  // after a stall the game slows instead of leaping

// A build index or a scene name; -1 when it names no scene of the build.
int ResolveScene(const qv::SceneManager& scenes, const std::string& text) {
  // Only text that is a number to its last character counts as an index: "12" does, while "12b"
  // stops early and is looked up as a name. A number too large for int also reaches the end, with
  // an out-of-range error, and gives -1 instead of a name lookup. Empty text reports
  // invalid_argument and so goes to the name lookup.
  int index = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (end == text.data() + text.size() && error != std::errc::invalid_argument) {
    return error == std::errc() && index >= 0 && index < scenes.sceneCountInBuildSettings() ? index : -1;
  }
  return scenes.BuildIndexOf(text);
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

// The order matters. The watchAgain hook captures this object, so it goes first; the recorder was
// built on the world, so it goes before the world. The event stream stays open until the world is
// gone, and a replay's scratch folder, which served as the data directory, is removed last.
GameApp::~GameApp() {
  MatchReplay::watchAgain = {};
  FinishPlatformServices();
  recorder_.reset();
  world_.reset();
  qv::EventStream::Close();
  if (!replayHome_.empty()) {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(replayHome_, ignored);
  }
}

// Exit codes: 0 for a run that ended as asked, 2 when the set-up fails or a headless run has no
// end, 1 for an error during the run or an incomplete event file.
int GameApp::Run() {
  // Answered before SetUp, so the list opens no window and starts no service.
  if (options_.listNotifications) return ListNotifications();
  try {
    std::string error;
    if (!SetUp(error)) {
      qv::log::Error(error);
      return 2;
    }
    // player_ is set by SetUp for a replay only. It is tested before the headless flag because
    // RunReplay handles both the windowed and the headless case.
    const int exitCode = player_ ? RunReplay() : options_.headless ? RunHeadless() : RunWindowed();
    if (recorder_) recorder_->Finish();
    world_->NotifyApplicationQuit();
    if (exitCode == 0 && qv::EventStream::WriteFailed()) return 1;  // the record of the run is not whole
    return exitCode;
  } catch (const std::exception& failure) {
    qv::log::Error("The game stopped on an error: ", failure.what());
    return 1;
  }
}

// What a phone's notification shade would hold later: the local notifications kept in the data
// directory, in the order they come due.
int GameApp::ListNotifications() const {
  std::filesystem::path file;
  try {
    file = qv::DataDirectory::Locate(options_.dataDir).File(qv::LocalNotificationService::kFileName);
  } catch (const std::exception& failure) {
    qv::log::Error("cannot use the data directory: ", failure.what());
    return 2;
  }
  std::vector<qv::LocalNotification> pending = qv::LocalNotificationService(file).GetPendingLocalNotifications();
  // A stable sort keeps notifications due at the same moment in the order the service returned
  // them.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const qv::LocalNotification& a, const qv::LocalNotification& b) { return a.fireTime < b.fireTime; });
  std::printf("%zu notification%s waiting in %s\n", pending.size(), pending.size() == 1 ? "" : "s", file.c_str());
  const auto now = std::chrono::system_clock::now();
  for (const qv::LocalNotification& notification : pending) {
    const std::time_t due = std::chrono::system_clock::to_time_t(notification.fireTime);
    std::tm utc{};
    gmtime_r(&due, &utc);
    // The format always gives 20 characters for a four-digit year, 21 with the terminator.
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", &utc);
    // The cast cuts towards zero, so anything under a full minute shows as "due now"; 125 minutes
    // show as "in 2 h 5 min".
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(notification.fireTime - now).count();
    const std::string wait = minutes <= 0 ? "due now" : "in " + std::to_string(minutes / 60) + " h " +
                                                            std::to_string(minutes % 60) + " min";
    std::printf("  %s (%s)  %s | %s\n", when, wait.c_str(), notification.title.c_str(), notification.body.c_str());
  }
  return 0;
}

// Reads and checks the recording, then replaces the options that shaped the recorded run. The
// command line refuses those options beside --replay, so nothing the player typed is overwritten.
// On failure the text is in error and SetUp stops.
bool GameApp::PrepareReplay(std::optional<qv::Replay>& replay, std::optional<ReplayServices>& services,
                            std::string& error) {
  ReplayPlayer::Settings settings;
  // Both calls report a bad recording as ReplayError, which ends here before a folder exists or an
  // option has changed.
  try {
    replay = qv::ReadReplay(options_.replay);
    settings = ReplayPlayer::Check(*replay, options_.replay);
  } catch (const qv::ReplayError& failure) {
    error = std::string("cannot play the replay: ") + failure.what();
    return false;
  }
  // mkdtemp writes the folder's real name over the six X's, so this has to be a writable array and
  // not a pointer to a literal.
  char scratch[] = "/tmp/quorvix-replay-XXXXXX";
  if (!mkdtemp(scratch)) {
    error = "cannot make a scratch folder for the replay in /tmp";
    return false;
  }
  // Stored at once, so the destructor removes the folder even when a later step of the set-up
  // fails.
  replayHome_ = scratch;
  const std::filesystem::path console = replayHome_ / "console.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // services read it.
  std::ofstream(console) << replay->remoteValues.dump();
  options_.seed = replay->runSeed;
  options_.dataDir = replayHome_.string();
  options_.remoteConfig = console.string();
  options_.autopilot = settings.autopilot;
  options_.ads = settings.ads;
  options_.offline = settings.offline;
  options_.language = settings.language;
  options_.leaderboard = "local";  // a replay never reaches the player's board
  // A negative index means that no round scene was forced, and the option stays empty. Otherwise
  // the digits go back through ApplyRoundScene, which reads them as a build index.
  if (settings.roundScene >= 0) options_.roundScene = std::to_string(settings.roundScene);
  services = ReplayServices{replay->prefs, settings.adsAutoClose};
  return true;
}

// The counterpart of PrepareReplay: what is written here is what a later replay starts from. It
// must run after the services are installed and ApplyRoundScene has run, because it reads the
// language in use and the resolved scene index, not the option texts.
nlohmann::json GameApp::RecordedSettings() const {
  ReplayPlayer::Settings settings;
  settings.autopilot = options_.autopilot;
  settings.ads = options_.ads;
  // Taken from the way this run is shown; PrepareReplay hands the stored value on, so a headless
  // recording keeps it even when it is replayed in a window.
  settings.adsAutoClose = options_.headless;
  settings.offline = options_.offline;
  settings.roundScene = ScenesManager::forcedRoundScene;
  settings.language = qv::LocalizationTable::Current().Language();
  return ReplayPlayer::Write(settings);
}

// Builds everything up to the request for the first scene. Each failure leaves a sentence in error
// and returns false, and Run logs it. What was already built stays in the members and is taken
// down by the destructor.
bool GameApp::SetUp(std::string& error) {
  qv::LogLevel level;
  if (qv::log::ParseLevel(options_.logLevel, level)) qv::log::SetLevel(level);
  std::optional<qv::Replay> replay;
  std::optional<ReplayServices> replayServices;
  if (!options_.replay.empty()) {
    // Has to come before the random source is seeded and the services are installed, since it
    // replaces the seed, the data directory and the remote values.
    if (!PrepareReplay(replay, replayServices, error)) return false;
  }
  qv::Random::InitState(options_.seed);

  std::filesystem::path assets = options_.assetsDir.empty() ? QV_DEFAULT_ASSETS_DIR : options_.assetsDir;
  if (!std::filesystem::is_directory(assets)) {
    error = "the assets folder '" + assets.string() + "' does not exist (give it with --assets DIR)";
    return false;
  }
  if (!InstallPlatformServices(options_, assets, error, replayServices ? &*replayServices : nullptr)) return false;
  if (!options_.eventsFile.empty() && !qv::EventStream::Open(options_.eventsFile, error)) return false;
  // A size of zero tells OpenWindow that no recorded screen has to be matched.
  if (!options_.headless && !OpenWindow(error, replay ? replay->screen : qv::Vec2(0))) return false;

  renderAssets_ = &qv::InstallAssetResolvers(assets);
  world_ = std::make_unique<qv::World>();
  // AddSystems looks at renderer_ and renderAssets_, so the window and the asset resolvers come
  // first.
  AddSystems();
  if (!InstallSceneCatalog(*world_, assets, error)) return false;
  // Needs the catalogue installed just before, as it looks scenes up by name and index.
  if (!ApplyRoundScene(error)) return false;
  // These switches are static and outlive any scene, so they are set before the first scene is
  // asked for at the end of SetUp.
  PlayerAutopilot::Enabled = options_.autopilot;
  LeaderboardPanel::openWhenLobbyStarts = options_.showLeaderboard;
  NameChanger::nameTypedWhenLobbyStarts = options_.rename;
  if (!options_.inputScript.empty()) {
    try {
      scriptedInput_ = ScriptedInput::Load(options_.inputScript);
    } catch (const std::runtime_error& failure) {
      error = failure.what();
      return false;
    }
  }
  if (replay) {
    // With a window, OpenWindow has already asked for the recorded size. Without one, AddSystems
    // has set 1920 x 1080, which is replaced here by the recorded screen, so that positions on it
    // mean the same as in the recording.
    if (!renderer_) qv::UiSystem::Get().SetScreenSize(replay->screen);
    // The world owns the player; player_ only points to it. The recording is moved in, so replay
    // must not be read after this line.
    player_ = &world_->AddSystem<ReplayPlayer>(*world_, std::move(*replay));
  } else {
    // Created after the round scene is applied, because RecordedSettings reads its result.
    recorder_ = std::make_unique<ReplayRecorder>(
        *world_, qv::DataDirectory::Locate(options_.dataDir).Root() / ReplayRecorder::kFolder, options_.seed,
        RecordedSettings());
    MatchReplay::watchAgain = [this] { WatchAgain(); };
  }
  if (options_.matches > 0) {
    // The command line refuses --matches beside --replay, so recorder_ exists whenever a press is
    // noted.
    auto& driver = world_->AddSystem<MatchDriver>(*world_, options_.matches, options_.doubleRewards);
    driver.onPress = [this](std::string_view press) { recorder_->NotePress(press); };
  }
  // Only the first message is kept, so a later error cannot hide the one that started the trouble.
  // The loops log it after the step and return 1.
  world_->scenes().SetErrorHandler([this](const std::string& message) {
    if (fatalError_.empty()) fatalError_ = message;
  });
  // Registered before StartFirstScene, so that the first scene is logged and written to the events
  // as well.
  world_->scenes().AddSceneLoadedListener(sceneListener_, [this](const qv::Scene& scene) {
    qv::log::Info("Scene loaded: ", scene.name, " (", scene.buildIndex, ")");
    qv::EventStream::Emit("scene_loaded", {{"name", scene.name}, {"index", scene.buildIndex}});
    // Looked up once per scene: a search of every component each frame would weigh on the count.
    if (options_.reportFps) roundController_ = world_->FindObjectOfType<GameManager>();
  });
  return StartFirstScene(error);
}

bool GameApp::OpenWindow(std::string& error, qv::Vec2 size) {
  font_ = qv::FontAtlas::Load();
  if (!font_) {
    error = "cannot load the interface font " + std::string(qv::kDefaultFontPath);
    return false;
  }
  qv::WindowSettings settings;
  // Offscreen is for a screenshot on a machine where neither X11 nor Wayland announces a display;
  // with a display, even a screenshot run opens a window.
  settings.offscreen = !options_.screenshotFile.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  // A screenshot run simulates its frames, so waiting for the display's refresh would only slow it
  // down.
  settings.vsync = options_.screenshotFile.empty();
  settings.fullscreen = DisplaySave::settings().fullScreen;
  settings.multisamples = DisplaySave::MultisamplesOf(DisplaySave::settings().preset);
  if (size.x > 0 && size.y > 0) {  // a replay's clicks land where they did on the screen it was recorded on
    settings.width = static_cast<int>(size.x);
    settings.height = static_cast<int>(size.y);
    settings.fullscreen = false;  // a replay shows beside the game
    settings.title = "Quorvix: replay of " + std::filesystem::path(options_.replay).stem().string();
  }
  std::unique_ptr<qv::GlRenderer> renderer = qv::GlRenderer::Create(settings, font_);
  if (!renderer) {
    error = "cannot open a window with OpenGL ES 3.0 (see the log above); --headless runs without one";
    return false;
  }
  // The pointer stays good after the move below, because moving a unique_ptr hands over ownership
  // and leaves the renderer where it is.
  window_ = &renderer->Window();
  renderer_ = std::move(renderer);
  events_ = std::make_unique<qv::EventPump>(qv::Input::state());
  qv::Vec2 pixels = renderer_->Viewport().ToVec2();
  events_->SetWindowSize(pixels, pixels);
  return true;
}

// Runs once a frame, after the window's events and the input script have written to the state and
// before the world steps, so that the step sees this frame's input.
void GameApp::PublishInput(float frameSeconds) {
  qv::InputState& input = qv::Input::state();
  input.SetTyping(qv::UiSystem::Get().IsEditingText());
  input.Publish(frameSeconds);
}

// Antialiasing stays as the window opened with it; the rest applies at once.
void GameApp::ApplyDisplaySettings() {
  // Called every windowed frame; comparing revisions means the window and the renderer are touched
  // only after a setting has changed.
  if (appliedDisplayRevision_ == DisplaySave::revision()) return;
  appliedDisplayRevision_ = DisplaySave::revision();
  const DisplaySettings& settings = DisplaySave::settings();
  if (window_) window_->SetFullscreen(settings.fullScreen);
  if (auto* render = world_->GetSystem<qv::RenderSystem>()) render->SetQuality(DisplaySave::QualityOf(settings.preset));
}

void GameApp::AddSystems() {
  qv::PhysicsSystem::Of(*world_);
  world_->AddSystem<qv::NotificationDeliverySystem>();
  qv::UiSystem& ui = qv::UiSystem::Get();
  // The interface needs a screen size even when nothing is drawn, so a headless run lays it out
  // for 1920 x 1080.
  ui.SetScreenSize(renderer_ ? renderer_->Viewport().ToVec2() : qv::Vec2(1920, 1080));
  // Without a renderer there is no RenderSystem in the world, so code that asks for it must test
  // the result or run only with a window.
  if (!renderer_) return;
  auto& render = world_->AddSystem<qv::RenderSystem>(*world_, *renderer_);
  render.DrawInterface(font_, renderAssets_->Sprites());
  render.DrawOnlyScreenshots(!options_.screenshotFile.empty());
}

bool GameApp::ApplyRoundScene(std::string& error) {
  if (options_.roundScene.empty()) return true;
  const qv::SceneManager& scenes = world_->scenes();
  const int index = ResolveScene(scenes, options_.roundScene);
  if (index < 0) {
    error = "there is no round scene '" + options_.roundScene + "' in the build";
    return false;
  }
  // The scene exists at this point but has no round rules, so the message can name the screen it
  // is instead.
  if (!RulesOfBuildIndex(index)) {
    error = "'" + options_.roundScene + "' is not a round scene but the " + scenes.SceneNameAt(index) + " screen";
    return false;
  }
  if (scenes.IsReserved(index)) {
    error = "the round scene '" + options_.roundScene + "' is not in this build yet";
    return false;
  }
  ScenesManager::forcedRoundScene = index;
  return true;
}

// Without --scene the run starts at build index 0. The two checks give separate messages for a
// scene the build does not know and one it only reserves.
bool GameApp::StartFirstScene(std::string& error) {
  qv::SceneManager& scenes = world_->scenes();
  int index = 0;
  if (!options_.scene.empty()) {
    index = ResolveScene(scenes, options_.scene);
    if (index < 0) {
      error = "there is no scene '" + options_.scene + "' in the build (" +
              std::to_string(scenes.sceneCountInBuildSettings()) + " scenes)";
      return false;
    }
    if (scenes.IsReserved(index)) {
      error = "the scene '" + options_.scene + "' is not in this build yet";
      return false;
    }
  }
  scenes.LoadScene(index);
  return true;
}

bool GameApp::ReachedEnd() const {
  if (world_->quitRequested()) return true;
  // The small margin takes up the rounding of summed frame times: a clock at 9.9999999 counts as
  // 10 instead of costing one more frame. A screenshot run does not end by time, since it must go
  // on until the picture is reported written or failed, and then asks to quit.
  return options_.screenshotFile.empty() && options_.seconds && world_->time().time >= *options_.seconds - 1e-6;
}

namespace {

// Answers of worker threads (remote values, the cloud database) land on the next simulated frame,
// never on a later one that depends on the wall clock.
void WaitForWorkerAnswers() {
  qv::RemoteConfigService::Current().WaitForPendingWork();
  qv::CloudDatabase::Current().WaitForPendingWork();
}

}  // namespace

void GameApp::FeedScriptedInput() {
  if (!scriptedInput_) return;
  try {
    // The script follows the world's real time and not its game time, so its moments still come
    // while the game is paused. It writes into the input state, so the loops call this before
    // PublishInput.
    scriptedInput_->Feed(world_->time().realTime, *world_, qv::UiSystem::Get().screenSize(), qv::Input::state());
  } catch (const std::runtime_error& failure) {
    // The error is only noted here; the loop still finishes this frame and then stops on it.
    if (fatalError_.empty()) fatalError_ = options_.inputScript + ": " + failure.what();
  }
}

int GameApp::RunHeadless() {
  // No one can close a headless run, so one without seconds or matches is refused instead of
  // running for ever.
  if (!options_.seconds && options_.matches == 0) {
    qv::log::Error("a headless run needs an end: give --seconds S or --matches N");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  // Null when the current device is of another kind; then its time is not advanced by hand.
  auto* audio = dynamic_cast<qv::NullAudioDevice*>(qv::AudioDevice::Current());
  while (!ReachedEnd()) {
    FeedScriptedInput();
    PublishInput(kSimulatedFrameSeconds);
    // The recorder brackets the step and gets the same frame length as the world, which is the
    // length a replay has to step with.
    recorder_->BeforeStep(kSimulatedFrameSeconds);
    world_->Step(kSimulatedFrameSeconds);
    recorder_->AfterStep();
    if (audio) audio->Advance(kSimulatedFrameSeconds);
    WaitForWorkerAnswers();
    if (!fatalError_.empty()) {
      qv::log::Error(fatalError_);
      return 1;
    }
    if (frameObserver_) frameObserver_(*world_);
    if (options_.speed == RunSpeed::Realtime) {
      // The wait is for a moment counted from the start, not for a fixed pause. After 60 frames
      // that moment is one second in, so a slow frame is made up by shorter waits and the error
      // does not add up.
      std::this_thread::sleep_until(started + std::chrono::duration<double>(world_->time().realTime));
    }
  }
  return 0;
}

void GameApp::RequestScreenshotAndQuit() {
  // Set before the request, so that the following frames do not ask for a second picture while the
  // first is pending.
  screenshotRequested_ = true;
  // Reached only from the windowed loop, where AddSystems has added the RenderSystem. The callback
  // ends the run either way, and a failed write turns the exit code to 1.
  world_->GetSystem<qv::RenderSystem>()->RequestScreenshot(options_.screenshotFile, [this](bool written) {
    if (written) {
      qv::log::Info("Screenshot written to ", options_.screenshotFile);
    } else {
      qv::log::Error("The screenshot could not be written to ", options_.screenshotFile);
      exitCode_ = 1;
    }
    world_->RequestQuit();
  });
}

// roundController_ is looked up only with --report-fps and is null in a scene without a
// GameManager, so time spent in such a scene is not counted.
bool GameApp::RoundRunning() const {
  return roundController_ && !roundController_->RoundStarting() && !roundController_->RoundFinish();
}

// Gives three running clocks whose absolute values mean nothing; callers subtract two readings.
// The thread clock counts the calling thread, so both readings have to be taken on the main
// thread. The process clock adds up all threads and can run faster than the wall clock.
GameApp::FrameCost GameApp::FrameCostNow() {
  const auto seconds = [](clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  return {.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
          .mainCpuSeconds = seconds(CLOCK_THREAD_CPUTIME_ID),
          .processCpuSeconds = seconds(CLOCK_PROCESS_CPUTIME_ID)};
}

// Takes the cost of one frame, not a clock reading. Frames add up while a round runs, and the
// first frame after it prints the total, so each round gets its own line.
void GameApp::MeasureRoundFrame(const FrameCost& frame) {
  if (!RoundRunning()) {
    if (roundFrames_ > 0) PrintRoundFrameRate();
    return;
  }
  // The name is fixed at the round's first frame, because by the time the line is printed another
  // scene may be active.
  if (roundFrames_ == 0) {
    const ScenesManager* sequence = ScenesManager::Instance();
    roundName_ = "Round " + std::to_string(sequence ? sequence->currentRound : 1) + " (" +
                 world_->scenes().activeScene().name + ")";
  }
  roundCost_.wallSeconds += frame.wallSeconds;
  roundCost_.mainCpuSeconds += frame.mainCpuSeconds;
  roundCost_.processCpuSeconds += frame.processCpuSeconds;
  ++roundFrames_;
}

void GameApp::PrintRoundFrameRate() {
  if (roundCost_.wallSeconds > 0) {
    // Multiplying by this turns a total in seconds into milliseconds a frame: 600 frames with 3 s
    // of CPU time give 1000 / 600 * 3 = 5 ms. The same 600 frames in 10 s of wall time print as
    // 60.0 frames per second.
    const double msPerFrame = 1000.0 / static_cast<double>(roundFrames_);
    std::printf("%s frames per second: %.1f (%ld frames in %.1f s; CPU a frame: %.2f ms on the main thread, %.2f ms "
                "in all)\n",
                roundName_.c_str(), static_cast<double>(roundFrames_) / roundCost_.wallSeconds, roundFrames_,
                roundCost_.wallSeconds, roundCost_.mainCpuSeconds * msPerFrame, roundCost_.processCpuSeconds * msPerFrame);
    std::fflush(stdout);
    ++roundsReported_;
  }
  // Reset even when nothing was printed, since zero frames is how MeasureRoundFrame recognises the
  // start of a round.
  roundFrames_ = 0;
  roundCost_ = {};
}

// Steps the world with the frame lengths the player hands out, not with measured time. Neither the
// recorder nor PublishInput is used here. Closing the window ends the replay early, also with exit
// code 0.
int GameApp::RunReplay() {
  auto* audio = dynamic_cast<qv::NullAudioDevice*>(qv::AudioDevice::Current());
  const auto started = std::chrono::steady_clock::now();
  double played = 0;
  float frameSeconds = 0;
  while (true) {
    // There is an event pump only when a window was opened; a headless replay skips this part.
    if (events_) {
      const qv::EventPump::Result pumped = events_->Pump();
      if (pumped.quitRequested) break;
      if (pumped.resizedPixels) qv::UiSystem::Get().SetScreenSize(*pumped.resizedPixels);
    }
    // Fills in the length of the coming frame, so it must run before the step; false means that no
    // frame is left.
    if (!player_->BeginFrame(frameSeconds)) break;
    world_->Step(frameSeconds);
    if (audio) audio->Advance(frameSeconds);
    WaitForWorkerAnswers();
    if (!fatalError_.empty()) {
      qv::log::Error(fatalError_);
      return 1;
    }
    played += frameSeconds;
    // A window always plays at the recorded pace, whatever --speed says. A headless replay does so
    // only with realtime and otherwise runs as fast as it can.
    if (!options_.headless || options_.speed == RunSpeed::Realtime) {
      std::this_thread::sleep_until(started + std::chrono::duration<double>(played));
    }
  }
  qv::log::Info("The replay is over");
  return 0;
}

void GameApp::WatchAgain() {
  // When nothing new could be saved, the replay kept from an earlier call is shown again; with
  // none at all there is nothing to play.
  if (std::optional<std::filesystem::path> saved = recorder_->SaveNow()) lastReplay_ = *saved;
  if (!lastReplay_) return;
  std::error_code error;
  // On Linux this link names the running program itself, so the replay starts the same binary
  // whatever the working directory or PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    qv::log::Error("Cannot find the game's own program to play the replay: ", error.message());
    return;
  }
  std::vector<std::string> arguments = {self.string(), "--replay", lastReplay_->string(), "--log-level",
                                        options_.logLevel};
  if (!options_.assetsDir.empty()) arguments.insert(arguments.end(), {"--assets", options_.assetsDir});
  if (options_.headless) arguments.push_back("--headless");
  std::vector<char*> argv;
  // The pointers are taken only once the list is complete, because adding a string could move the
  // others and leave earlier pointers dangling. posix_spawn needs the null entry that follows as
  // the end of the list.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // With WNOHANG this collects children that have already ended and returns at once for those
  // still running. Without it each closed replay would stay in the process table until the game
  // exits.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }  // replays watched before and closed since
  pid_t child = 0;
  // posix_spawn returns the error number itself, so strerror gets that value and not errno.
  if (const int failed = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ); failed != 0) {
    qv::log::Error("Cannot start the replay of ", lastReplay_->string(), ": ", std::strerror(failed));
    return;
  }
  qv::log::Info("Watching the match again: ", lastReplay_->string());
  // Headless, nobody watches beside the game: the run waits for the replay to end.
  if (options_.headless) waitpid(child, nullptr, 0);
}

// Each frame goes from window events to scripted input, display settings and published input, then
// to the step, and last to the checks on quitting and errors. An ordinary frame lasts as long as
// the clock says; a screenshot frame always has the simulated length.
int GameApp::RunWindowed() {
  const bool screenshot = !options_.screenshotFile.empty();
  auto last = std::chrono::steady_clock::now();
  while (!ReachedEnd()) {
    const FrameCost frameStart = FrameCostNow();
    qv::EventPump::Result pumped = events_->Pump();
    if (pumped.quitRequested) world_->RequestQuit();
    if (pumped.resizedPixels) qv::UiSystem::Get().SetScreenSize(*pumped.resizedPixels);
    events_->SetTextInput(qv::UiSystem::Get().IsEditingText());

    float frameSeconds = kSimulatedFrameSeconds;
    if (!screenshot) {  // a screenshot run simulates its frames, so the picture does not depend on the machine
      auto now = std::chrono::steady_clock::now();
      // After a stall of 0.5 s the game moves on by 0.1 s. The remaining 0.4 s are dropped, not
      // caught up, because last is set to the present moment.
      frameSeconds = std::min(std::chrono::duration<float>(now - last).count(), kLongestWindowFrameSeconds);
      last = now;
    }
    // Tested before the step with the same margin as ReachedEnd, and only until the request has
    // been made.
    if (screenshot && !screenshotRequested_ && world_->time().time >= *options_.seconds - 1e-6) {
      RequestScreenshotAndQuit();
    }
    FeedScriptedInput();
    ApplyDisplaySettings();
    PublishInput(frameSeconds);
    recorder_->BeforeStep(frameSeconds);
    world_->Step(frameSeconds);
    recorder_->AfterStep();
    // Backing out closes the top panel first (in a round the same key may pause); with none open,
    // it leaves the game.
    const qv::KeyboardNavigation& keyboard = qv::UiSystem::Get().keyboard();
    if (qv::Input::GetActionDown(qv::InputAction::Back) && !keyboard.ActionUsed(qv::InputAction::Back) &&
        !keyboard.ActionUsed(qv::InputAction::Pause)) {
      world_->RequestQuit();
    }
    // Simulated frames take no fixed wall time, so without the wait the picture would depend on
    // the machine's load.
    if (screenshot) WaitForWorkerAnswers();
    if (options_.reportFps) {
      // The differences cover the frame from before the event pump up to here, including the step
      // and the recorder.
      const FrameCost frameEnd = FrameCostNow();
      MeasureRoundFrame({.wallSeconds = frameEnd.wallSeconds - frameStart.wallSeconds,
                         .mainCpuSeconds = frameEnd.mainCpuSeconds - frameStart.mainCpuSeconds,
                         .processCpuSeconds = frameEnd.processCpuSeconds - frameStart.processCpuSeconds});
    }
    if (!fatalError_.empty()) {
      qv::log::Error(fatalError_);
      return 1;
    }
  }
  if (options_.reportFps) {
    // A round still running when the loop ends has not been printed by MeasureRoundFrame, so its
    // frames are reported here.
    if (roundFrames_ > 0) PrintRoundFrameRate();
    if (roundsReported_ == 0) std::printf("Round frames per second: none (no round ran past \"GO!\")\n");
  }
  // Carries a failed screenshot out of the callback, which cannot return a code itself.
  return exitCode_;
}

}  // namespace quorvix
