/*
 * Runs the connectivity watch in a small world where the test decides whether the network is
 * reachable, and checks when it polls, what an outage stops and how the player gets back to the
 * menu. The fixture replaces three things that live outside the world: the reachability check, the
 * current audio device and the static internet status. Each poll lands in checkTimes, so its size
 * counts the polls and its entries give their real times. A test sets reachable, calls CreateWatch
 * and then steps the world, because polling happens in the steps and not in CreateWatch.
 */
#include "core/NetworkChecking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PromptsFixture.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Button.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"

namespace quorvix::testing {
namespace {

// The remote online-only switch without the roster's creation work.
class OnlineSwitch : public PlayerDataManager {
 public:
  // The switch is set on construction, so it already holds when the watch is created after it.
  explicit OnlineSwitch(bool online) { forceOnline = online; }

 protected:
  void Initial() override {}
};

// Build adds nothing, so loading a scene changes only its name, which is all these tests look at.
class NamedScenes : public qv::SceneSource {
 public:
  int SceneCount() const override { return 2; }
  std::string SceneName(int buildIndex) const override { return buildIndex == 1 ? "Menu" : "Round"; }
  void Build(int, qv::World&) override {}
};

class NetworkCheckingTest : public PromptsFixture {
 protected:
  NetworkCheckingTest() {
    // The status is static and outlives a test; without this reset an outage in one test would
    // carry over into the next.
    NetworkChecking::internetStatus = true;
    ToolUtils::SetReachabilityCheck([this] {
      checkTimes.push_back(qv::Time::RealTime());
      return reachable;
    });
    world.scenes().SetSource(std::make_unique<NamedScenes>());
    // Starting in Round is what makes the later return to Menu visible.
    world.scenes().LoadScene("Round");
    world.Step(kFrame);
    auto device = std::make_unique<qv::NullAudioDevice>();
    // Ownership moves to the audio device holder below, so this plain pointer is only good until
    // the destructor replaces the device.
    audioDevice = device.get();
    qv::AudioDevice::SetCurrent(std::move(device));
    qv::World::ConstructionScope scope(world);
    AudioManager& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    // One clip each spares the synthesis of the whole catalogue.
    audio.SoundClips.assign(1, qv::AudioClip());
    audio.MusicClips.assign(1, qv::AudioClip());
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
  }

  ~NetworkCheckingTest() override {
    // The check captures this fixture and must be dropped before the fixture is gone.
    ToolUtils::SetReachabilityCheck({});
    qv::AudioDevice::SetCurrent(nullptr);
  }

  // The settings component comes first, since the watch depends on its online-only switch. The
  // panel starts hidden, so finding it active later means the watch opened it.
  NetworkChecking& CreateWatch(bool forceOnline) {
    world.CreateObject("PlayerDataManager").AddComponent<OnlineSwitch>(forceOnline);
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("NetworkChecking");
    panel = &world.CreateObject("Panel", &root.transform());
    panel->SetActive(false);
    NetworkChecking& watch = root.AddComponent<NetworkChecking>();
    watch.Panel = panel;
    watch.button = &world.CreateObject("Back", &panel->transform()).AddComponent<qv::Button>();
    return watch;
  }

  void PlayMusic() {
    audioDevice->PlayMusic(qv::AudioClip("loop", 1, std::vector<int16_t>(64)));
    // Makes sure the music is running beforehand, so that a pause seen later is the work of the
    // outage.
    ASSERT_FALSE(audioDevice->IsMusicPaused());
  }

  bool reachable = true;
  std::vector<double> checkTimes;
  qv::NullAudioDevice* audioDevice = nullptr;
  qv::GameObject* panel = nullptr;
};

// The network is down from the start, yet the status stays true because nobody asks.
TEST_F(NetworkCheckingTest, WithoutOnlineOnlyModeNothingIsWatched) {
  reachable = false;
  CreateWatch(false);
  RunRealSeconds(5);
  EXPECT_TRUE(checkTimes.empty());
  EXPECT_TRUE(NetworkChecking::GetInternetStatus());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NetworkCheckingTest, OnlineOnlyModeChecksOnceASecondWhileConnected) {
  CreateWatch(true);
  RunRealSeconds(5.5);
  // Polls fall at about 0, 1, 2, 3, 4 and 5 seconds, which makes six. The extra half second keeps
  // the end of the run clear of a poll, and the gaps may be off by one frame of a sixtieth of a
  // second.
  ASSERT_EQ(checkTimes.size(), 6u);
  for (size_t i = 1; i < checkTimes.size(); ++i) EXPECT_NEAR(checkTimes[i] - checkTimes[i - 1], 1.0, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(NetworkChecking::GetInternetStatus());
  EXPECT_FALSE(panel->activeSelf());
}

struct OutageCase {
  int connectedChecks;  // checks that succeed before the first failed one
};

class NetworkCheckingOutageTest : public NetworkCheckingTest, public ::testing::WithParamInterface<OutageCase> {};

TEST_P(NetworkCheckingOutageTest, FirstFailedCheckStopsPlayOnceAndNothingRecovers) {
  PlayMusic();
  CreateWatch(true);
  // With 0 the loop below does not run and the very first poll fails; with 4 the outage begins
  // after four good ones.
  const int connected = GetParam().connectedChecks;
  while (static_cast<int>(checkTimes.size()) < connected) world.Step(kFrame);
  EXPECT_TRUE(NetworkChecking::GetInternetStatus());
  reachable = false;
  RunRealSeconds(1.05);
  // 1.05 seconds is enough for the next poll. In the case of 0 that first poll comes at once and a
  // second would fall due within the same time, so a count of 1 already shows that polling has
  // stopped.
  ASSERT_EQ(static_cast<int>(checkTimes.size()), connected + 1);
  EXPECT_FALSE(NetworkChecking::GetInternetStatus());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(audioDevice->IsMusicPaused());

  // The network comes back, but the watch has ended, so neither the status nor the panel recovers.
  reachable = true;
  RunRealSeconds(10);
  EXPECT_EQ(static_cast<int>(checkTimes.size()), connected + 1) << "the watch stops at the first failure";
  EXPECT_FALSE(NetworkChecking::GetInternetStatus());
  EXPECT_TRUE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Outages, NetworkCheckingOutageTest,
                         ::testing::Values(OutageCase{0}, OutageCase{1}, OutageCase{4}));

TEST_F(NetworkCheckingTest, StoppedGameTimeDoesNotHideAnOutage) {
  CreateWatch(true);
  world.Step(kFrame);
  // Game time stands still from here, so only a wait counted in real time can reach the next poll.
  qv::Time::SetTimeScale(0);
  reachable = false;
  RunRealSeconds(1.05);
  EXPECT_FALSE(NetworkChecking::GetInternetStatus());
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(NetworkCheckingTest, PanelButtonReturnsToTheLobby) {
  reachable = false;
  CreateWatch(true);
  world.Step(kFrame);
  ASSERT_TRUE(panel->activeSelf());
  panel->GetComponentInChildren<qv::Button>()->onClick.Invoke();
  // The scene is read after a further step, which gives the requested load a frame to happen.
  world.Step(kFrame);
  EXPECT_EQ(world.scenes().activeScene().name, "Menu");
}

TEST_F(NetworkCheckingTest, ANewWatchStartsConnectedAndADuplicateDestroysItself) {
  NetworkChecking::internetStatus = false;
  NetworkChecking& first = CreateWatch(false);
  EXPECT_TRUE(NetworkChecking::GetInternetStatus());
  EXPECT_EQ(NetworkChecking::Instance(), &first);

  // False serves as a marker: a duplicate that reset the status as the first watch did would turn
  // it true.
  NetworkChecking::internetStatus = false;
  world.CreateObject("Duplicate").AddComponent<NetworkChecking>();
  // The duplicate gets a frame to be removed before the watches are counted.
  world.Step(kFrame);
  EXPECT_EQ(NetworkChecking::Instance(), &first);
  EXPECT_FALSE(NetworkChecking::GetInternetStatus()) << "a duplicate leaves the status alone";
  EXPECT_EQ(world.FindObjectsOfType<NetworkChecking>().size(), 1u);
}

}  // namespace
}  // namespace quorvix::testing
