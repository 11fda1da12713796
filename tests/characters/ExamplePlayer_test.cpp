/*
 * Drives the player through the keyboard and mouse state, the jump button or the autopilot, and
 * checks what the character does in response. Input set on the shared state stays held until it is
 * changed; each Frame publishes it and then steps the world, so a press made before Frame takes
 * effect in that frame. Running, the camera setting and button jumps are parameterised, while the
 * remaining tests cover the round's start, controls switched off, a held jump key and the live
 * rank of a falling player. Tests on a race map put a finish at z 100, or don't run far enough to
 * need one.
 */
#include "characters/ExamplePlayer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "characters/PlayerAutopilot.h"
#include "core/PlayerDataManager.h"
#include "core/Pooler.h"
#include "core/RankManager.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "platform/ui/Joystick.h"

namespace quorvix::test {
namespace {

// Keys held together and the heading they should add up to.
struct RunCase {
  std::string name;
  std::vector<qv::KeyCode> keys;
  qv::Vec3 direction;  // world direction the player should run in, the camera looking along +z
};

class PlayerRuns : public PlayerOnCourse, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PlayerRuns, FromTheJoystickAxesAtTheStableSpeed) {
  AddRegistry(Map::Hexagon);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  CharacterController& character = *player.Character;
  for (qv::KeyCode key : GetParam().keys) qv::Input::state().PressKey(key);
  Frames(1.5f);
  qv::Vec3 moved = character.transform().position();
  // Height is dropped so that distance and heading are judged on the ground plane alone.
  moved.y = 0;
  EXPECT_GT(qv::Magnitude(moved), 8);
  // 0.98 allows the path to stray by about 11 degrees from the expected heading.
  EXPECT_GT(glm::dot(qv::Normalized(moved), GetParam().direction), 0.98f);
  // Two keys without the clamp would give an axis length of about 1.41 and a diagonal run some 41
  // percent too fast.
  EXPECT_NEAR(qv::Magnitude(character.Motor->BaseVelocity()), character.motion.MaxStableMoveSpeed, 0.5f)
      << "the axes are clamped to length 1, diagonals too";
  EXPECT_GT(glm::dot(character.Motor->CharacterForward(), GetParam().direction), 0.95f) << "faces where it runs";
  EXPECT_TRUE(character.thisAnimator->GetBool("Running"));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, PlayerRuns,
    ::testing::Values(RunCase{"Forward", {qv::KeyCode::W}, {0, 0, 1}}, RunCase{"Right", {qv::KeyCode::D}, {1, 0, 0}},
                      RunCase{"Back", {qv::KeyCode::S}, {0, 0, -1}},
                      RunCase{"ForwardLeft", {qv::KeyCode::W, qv::KeyCode::A}, qv::Normalized(qv::Vec3(-1, 0, 1))}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST_F(PlayerOnCourse, HoldsStillWhileTheRoundIsStarting) {
  AddMarker("Finish", {0, 0, 100}, "Destination");
  AddRegistry(Map::Race1);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  // Set before any input, so no frame passes in which the player could already move.
  gameManager->waitingForStart = true;
  qv::Input::state().PressKey(qv::KeyCode::W);
  qv::Input::state().PressKey(qv::KeyCode::Space);
  Frames(1);
  EXPECT_NEAR(player.Character->transform().position().z, 0, 1e-3f);
  EXPECT_LT(player.Character->transform().position().y, 0.05f) << "no jump either";

  // The keys are still held from before, so the run must begin without a fresh press once the flag
  // drops.
  gameManager->waitingForStart = false;
  Frames(1);
  EXPECT_GT(player.Character->transform().position().z, 5);
}

// Once the player's round is over no input moves the character: not the keys the hidden stick
// would still read, nor the jump key.
TEST_F(PlayerOnCourse, NoInputMovesThePlayerOnceItsControlsAreOff) {
  AddMarker("Finish", {0, 0, 100}, "Destination");
  AddRegistry(Map::Race1);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  {
    qv::World::ConstructionScope scope(world);
    // The stick is given to the player so that switching the controls off has an object to hide,
    // which is checked below.
    player.eTCJoystick = &world.CreateObject("Joystick").AddComponent<qv::Joystick>();
  }
  qv::Input::state().PressKey(qv::KeyCode::W);
  Frames(1);
  // Shows that the held key really moves the player; without it, standing still later would prove
  // nothing.
  ASSERT_GT(player.Character->transform().position().z, 5);

  player.TurnOffControls();
  EXPECT_FALSE(player.eTCJoystick->gameObject().activeSelf());
  Frames(1);  // the character runs out its speed
  // W stays pressed from here to the end. The position is taken after the slow-down, so any
  // further travel would have to come from input that still gets through.
  const qv::Vec3 stopped = player.Character->transform().position();
  qv::Input::state().PressKey(qv::KeyCode::Space);
  Frames(2);
  EXPECT_NEAR(player.Character->transform().position().z, stopped.z, 0.05f);
  EXPECT_LT(player.Character->transform().position().y, 0.05f) << "no jump either";
}

TEST_F(PlayerOnCourse, TheAutopilotStopsWithTheControls) {
  AddMarker("Finish", {0, 0, 100}, "Destination");
  AddRegistry(Map::Race1);
  // No key is pressed in this test, so the distance covered can come from the autopilot alone.
  PlayerAutopilot::Enabled = true;
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  Frames(1);
  // The flag is static and would carry over into later tests. It is cleared ahead of the first
  // ASSERT, since a failing ASSERT leaves the test at once.
  PlayerAutopilot::Enabled = false;
  ASSERT_GT(player.Character->transform().position().z, 5);

  player.TurnOffControls();
  Frames(1);
  const float stopped = player.Character->transform().position().z;
  Frames(2);
  EXPECT_NEAR(player.Character->transform().position().z, stopped, 0.05f);
}

// A stored choice, the remote default beside it, and whether the drag should then turn the camera.
struct CameraSettingCase {
  const char* name;
  std::optional<bool> stored;  // "CAN_ROTATE_CAMERA", absent when the player never chose
  bool remoteDefault;
  bool turns;
};

class PlayerCameraSetting : public PlayerOnCourse, public ::testing::WithParamInterface<CameraSettingCase> {};

// A right-button drag turns the camera only while the camera-rotation setting is on: the stored
// choice, else the remote default.
TEST_P(PlayerCameraSetting, DragTurnsTheCameraOnlyWhenAllowed) {
  const CameraSettingCase& setting = GetParam();
  // A fresh in-memory store keeps a choice saved by another case or on the machine from deciding
  // the result.
  qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
  // Nothing is written when the case has no stored choice: an absent key is what makes the remote
  // default count, and a stored false is a different case.
  if (setting.stored) PlayerPrefX::SetBool(KeyGame::CAN_ROTATE_CAMERA, *setting.stored);
  PlayerDataManager::Instance()->enableRotateCamera = setting.remoteDefault;
  AddRegistry(Map::Race1);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  player.CharacterCamera = &world.CreateObject("Camera").AddComponent<ExampleCharacterCamera>();
  Frames(0.1f);
  // The camera's forward is flattened onto the ground plane, so the angle measured later is the
  // turn around the vertical axis, without any tilt.
  auto facing = [&player] {
    return qv::ProjectOnPlane(player.CharacterCamera->transform().rotation() * qv::axis::forward, qv::axis::up);
  };
  const qv::Vec3 before = facing();
  // The pointer is placed and the button pressed in a frame of its own, before the drag, so the
  // jump to (100, 100) is not part of the measured movement.
  qv::Input::state().MoveMouse({100, 100});
  qv::Input::state().PressMouseButton(1);
  Frame();
  // Ten moves of 20 pixels, one per frame, take the pointer from x 100 to x 300.
  for (float x = 120; x <= 300; x += 20) {
    qv::Input::state().MoveMouse({x, 100});
    Frame();
  }
  const float turned = qv::Angle(before, facing());
  if (setting.turns) {
    EXPECT_GT(turned, 5);
  } else {
    EXPECT_LT(turned, 0.01f);
  }
  // The store belongs to this case, so it is dropped again before the next test runs.
  qv::PrefsStore::SetCurrent(nullptr);
}

// Without a stored choice the remote default decides. In both stored cases the remote default is
// set to the opposite, so a result that followed it would fail.
INSTANTIATE_TEST_SUITE_P(
    Settings, PlayerCameraSetting,
    ::testing::Values(CameraSettingCase{"RemoteOn", std::nullopt, true, true},
                      CameraSettingCase{"RemoteOff", std::nullopt, false, false},
                      CameraSettingCase{"StoredOffOverRemoteOn", false, true, false},
                      CameraSettingCase{"StoredOnOverRemoteOff", true, false, true}),
    [](const ::testing::TestParamInfo<CameraSettingCase>& info) { return info.param.name; });

// When the button is pressed and how many jumps should come of it. The times must be in ascending
// order, since the test takes them from the front.
struct JumpCase {
  std::string name;
  std::vector<float> pressTimes;  // seconds after the first press
  int jumps;
};

class PlayerJumps : public PlayerOnCourse, public ::testing::WithParamInterface<JumpCase> {};

// Pointer-down presses on the jump button: a jump needs stable ground and 0.8 s since the last one.
TEST_P(PlayerJumps, OncePerButtonPressOnTheGroundAfterTheCooldown) {
  AddRegistry(Map::Hexagon);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  qv::JumpButton& button = AddJumpButton(player);
  Frames(1);  // past the cooldown from game time 0
  const CharacterController& character = *player.Character;
  std::vector<float> presses = GetParam().pressTimes;
  int jumps = 0;
  float highest = 0;
  bool wasConsumed = false;
  for (float t = 0; t < 2.5f; t += kFrame) {
    // Fires on the first frame at or after the planned time, one press per frame, and removes it
    // so that it can't fire again.
    if (!presses.empty() && t >= presses.front()) {
      button.OnPointerDown({});
      presses.erase(presses.begin());
    }
    Frame();
    // _jumpConsumed stays set over many frames, so a jump is counted only where it changes from
    // false to true.
    if (character.motionState._jumpConsumed && !wasConsumed) ++jumps;
    wasConsumed = character.motionState._jumpConsumed;
    highest = std::max(highest, character.transform().position().y);
  }
  EXPECT_EQ(jumps, GetParam().jumps);
  EXPECT_GT(highest, 1.2f);  // 10 up against 30 down: about 1.67
  EXPECT_TRUE(character.Motor->GroundingStatus().isStableOnGround);
}

// A jump lasts about 2 * 10 / 30 = 0.67 s. The press at 0.5 s therefore falls in the air and must
// not be saved for the landing, while the one at 0.9 s is past both the landing and the 0.8 s
// cooldown.
INSTANTIATE_TEST_SUITE_P(Presses, PlayerJumps,
                         ::testing::Values(JumpCase{"OnePress", {0}, 1},
                                           JumpCase{"SecondPressInTheAirIsLost", {0, 0.5f}, 1},
                                           JumpCase{"SecondPressAfterLandingJumpsAgain", {0, 0.9f}, 2}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

TEST_F(PlayerOnCourse, AHeldJumpKeyJumpsOnceNotOnEveryLanding) {
  AddRegistry(Map::Hexagon);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  AddJumpButton(player);
  Frames(1);
  const CharacterController& character = *player.Character;
  // Pressed once and never released. The 2.5 s below leave time for several landings and
  // cooldowns, so a key read as a new press on each landing would raise the count.
  qv::Input::state().PressKey(qv::KeyCode::Space);
  int jumps = 0;
  bool wasConsumed = false;
  for (float t = 0; t < 2.5f; t += kFrame) {
    Frame();
    if (character.motionState._jumpConsumed && !wasConsumed) ++jumps;
    wasConsumed = character.motionState._jumpConsumed;
  }
  EXPECT_EQ(jumps, 1);
}

// Holding forward off the end of the floor carries the player on under the course as it falls,
// past characters still far ahead on it: the live rank stays the place the player fell from.
TEST_F(PlayerOnCourse, AFallingPlayerHoldsThePlaceItFellFrom) {
  AddMarker("Finish", {0, 0, 100}, "Destination");
  AddRegistry(Map::Race1);
  // The floor ends at z 30, so from z 26 the player runs off it almost at once.
  ExamplePlayer& player = AddPlayer({0, 0, 26});
  Pooler& pool = *Pooler::Instance();
  Frame();  // the spawner starts over an empty round
  pool.Player = &player.gameObject();
  pool.allDinoPool.emplace_back(pool.Player.Get());
  // One bot stands behind the player and three ahead, which makes the player fourth. The bots have
  // no motor and hang in place, so their order can't change during the fall.
  for (float z : {10.f, 34.f, 40.f, 46.f}) {
    qv::GameObject& bot = world.CreateObject("Bot");
    bot.SetTag("DInos");
    world.CreateObject("Body").transform().SetParent(&bot.transform());
    // The position goes on the child, with the tagged parent left where it was created, like a
    // character whose body moves below its root.
    bot.transform().GetChild(0).SetPosition({0, 0, z});
    pool.allDinoPool.emplace_back(&bot);
  }
  // Added once the pool holds the player and all four bots, so the rank never works from a
  // half-filled list.
  auto& rank = world.CreateObject("RankManager").AddComponent<RankManager>();
  qv::Input::state().PressKey(qv::KeyCode::W);
  float lowest = 0, farthest = 0;
  // Starts at the roster size so that the minimum below can pick up a better rank from any frame.
  int best = PlayerDataManager::kRosterSize;
  for (float t = 0; t < 1.8f; t += kFrame) {
    Frame();
    lowest = std::min(lowest, player.Character->transform().position().y);
    farthest = std::max(farthest, player.Character->transform().position().z);
    // The best rank of all frames is kept, because a wrong gain might last only a moment. Ranked
    // by its z in flight, the player would become third on passing z 34 and first beyond z 46.
    best = std::min(best, rank.PlayerRank);
  }
  // Both conditions make sure that the fall really carried the player past the bots; otherwise a
  // rank of 4 would hold trivially.
  ASSERT_LT(lowest, -20) << "the player fell off";
  ASSERT_GT(farthest, 50) << "and flew on past every bot";
  EXPECT_EQ(best, 4);
}

}  // namespace
}  // namespace quorvix::test
