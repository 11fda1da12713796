/*
 * Checks the pause menu through its button events: pausing stops game time, resuming restarts it,
 * and leaving takes the player out of the round. The fixture wires a panel and three buttons by
 * hand around a roster and the round's managers. Tests invoke the click events directly and step
 * the world with Run, then read the time scale, the visible objects and the roster.
 */
#include "core/PauseMenu.h"

#include <gtest/gtest.h>

#include "RosterFixture.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/RankManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace quorvix::testing {
namespace {

class PauseMenuTest : public RosterFixture {
 protected:
  PauseMenuTest() {
    CreateSkinServices();
    roster = &CreateRoster();
    world.CreateObject("GameManager").AddComponent<GameManager>();
    DestinationManager::Instance()->currentMap = Map::BlockParty;
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    rank = &world.CreateObject("RankManager").AddComponent<RankManager>();
    // The scope lasts to the end of the constructor, when the panel and all three buttons have
    // been assigned.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("Pause");
    pause = &root.AddComponent<PauseMenu>();
    pause->panel = &world.CreateObject("Panel", &root.transform());
    pause->panel->SetActive(false);
    pause->btnPause = &world.CreateObject("PauseButton", &root.transform()).AddComponent<qv::Button>();
    pause->btnResume = &world.CreateObject("Resume", &pause->panel->transform()).AddComponent<qv::Button>();
    pause->btnLeave = &world.CreateObject("Leave", &pause->panel->transform()).AddComponent<qv::Button>();
  }

  // Counts frames instead of waiting for game time, which stands still during a pause and would
  // never reach its end. Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 steps even if the
  // division falls just below 6.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  static constexpr float kFrame = 1.f / 60;
  PlayerDataManager* roster = nullptr;
  RankManager* rank = nullptr;
  PauseMenu* pause = nullptr;
};

TEST_F(PauseMenuTest, PauseStopsGameTimeWhileRealTimeWaitsGoOn) {
  Run(1);
  bool realWaitDone = false;
  // The flag is passed as a parameter because a coroutine keeps its parameters, while captures
  // would vanish with the temporary lambda.
  pause->StartRoutine([](bool& done) -> qv::Routine {
    co_await qv::WaitRealSeconds(1);
    done = true;
  }(realWaitDone));
  pause->btnPause->onClick.Invoke();
  EXPECT_TRUE(pause->panel->activeSelf());
  const double pausedAt = qv::Time::GameTime();
  Run(2);
  EXPECT_EQ(qv::Time::GameTime(), pausedAt);
  EXPECT_TRUE(realWaitDone);
  EXPECT_FALSE(pause->btnPause->gameObject().activeSelf()) << "the panel covers the pause button's place";

  pause->btnResume->onClick.Invoke();
  EXPECT_FALSE(pause->panel->activeSelf());
  Run(1);
  EXPECT_GT(qv::Time::GameTime(), pausedAt);
  EXPECT_TRUE(pause->btnPause->gameObject().activeSelf());
}

// Leaving must lift the pause itself, or the round would stay frozen behind the closed panel. The
// player's roster entry is dead from then on.
TEST_F(PauseMenuTest, LeavingGoesOnInGameTimeAsAnEliminatedPlayer) {
  Run(1);
  pause->btnPause->onClick.Invoke();
  pause->btnLeave->onClick.Invoke();
  EXPECT_EQ(qv::Time::TimeScale(), 1);
  EXPECT_FALSE(pause->panel->activeSelf());
  EXPECT_FALSE(roster->DinoList[PlayerDataManager::kPlayerIndex].Alive);
  Run(0.1f);
  EXPECT_FALSE(pause->btnPause->gameObject().activeSelf()) << "a placed player has nothing to pause";
  // The event is invoked although the button is hidden, so the click handler itself has to refuse
  // the pause.
  pause->btnPause->onClick.Invoke();
  EXPECT_EQ(qv::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace quorvix::testing
