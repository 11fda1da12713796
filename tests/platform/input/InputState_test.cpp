/*
 * Checks how InputState turns raw events into what a frame can read. Events are fed between frames
 * and become visible at the next Publish, which also advances the time that smoothing and stick
 * repeats depend on. The tests cover keys, mouse buttons, touches, typed text, axes and the
 * gamepad, mostly on a local InputState. The facade test instead uses the state shared by the
 * process and resets it before and after. Many checks call Publish a second time to show that an
 * edge or phase has passed.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"

namespace qv {
namespace {

constexpr float kFrame = 1.f / 60;

TEST(InputState, KeyEdgesLastOneFrame) {
  InputState input;
  input.PressKey(KeyCode::Space);
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));

  // Nothing new was fed: the key stays held, but its down edge is gone.
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));

  input.ReleaseKey(KeyCode::Space);
  EXPECT_TRUE(input.GetKey(KeyCode::Space)) << "fed changes wait for Publish";
  input.Publish(kFrame);
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
}

TEST(InputState, PressAndReleaseWithinOneFrameStillReportsBothEdges) {
  InputState input;
  input.PressKey(KeyCode::Return);
  input.ReleaseKey(KeyCode::Return);
  input.PressMouseButton(0);
  input.ReleaseMouseButton(0);
  input.Publish(kFrame);
  // The key is already up at the end of the frame, so comparing held states between frames would
  // miss the tap; both edges have to be recorded.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(input.GetKey(KeyCode::Return));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
}

// Quick typing: three taps of Tab between two frames are three presses, one a frame.
TEST(InputState, TapsWithinOneFrameArePressesOnTheFramesThatFollow) {
  InputState input;
  for (int tap = 0; tap < 3; ++tap) {
    input.PressKey(KeyCode::Tab);
    input.ReleaseKey(KeyCode::Tab);
  }
  int presses = 0;
  // Five frames for three taps: frames 0, 1 and 2 report a press each and frames 3 and 4 none, so
  // taps are neither merged nor repeated.
  for (int frame = 0; frame < 5; ++frame) {
    input.Publish(kFrame);
    presses += input.GetKeyDown(KeyCode::Tab) ? 1 : 0;
    EXPECT_EQ(input.GetKeyDown(KeyCode::Tab), frame < 3) << "frame " << frame;
  }
  EXPECT_EQ(presses, 3);
}

TEST(InputState, TouchPhasesFollowTheFinger) {
  InputState input;
  input.BeginTouch(3, {100, 200});
  input.Publish(kFrame);
  ASSERT_EQ(input.touchCount(), 1);
  // GetTouch takes a position in the list, while fingerId and FindTouch use the id given to
  // BeginTouch; here they are 0 and 3.
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.Publish(kFrame);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.MoveTouch(3, {130, 190});
  input.Publish(kFrame);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The difference from the last published position: 130 - 100 and 190 - 200.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, -10));

  input.EndTouch(3, {140, 190});
  // A lifted finger stays listed for one more frame, so readers can see Ended and the final
  // position.
  input.Publish(kFrame);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(140, 190));

  input.Publish(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.FindTouch(3), nullptr);
}

TEST(InputState, TapWithinOneFrameShowsBeganThenEnded) {
  InputState input;
  input.BeginTouch(0, {10, 10});
  input.EndTouch(0, {10, 10});
  input.Publish(kFrame);
  ASSERT_EQ(input.touchCount(), 1);
  // A touch carries one phase at a time, unlike a key with its two edges, so Ended waits for the
  // next frame.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.Publish(kFrame);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputState, LosingFocusReleasesKeysAndCancelsTouches) {
  InputState input;
  input.PressKey(KeyCode::W);
  input.BeginTouch(0, {5, 5});
  input.Publish(kFrame);
  // Like other fed changes this shows at the next Publish: keys report an up edge, and touches end
  // as Canceled rather than Ended.
  input.ReleaseAll();
  input.Publish(kFrame);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputState, TypedTextLastsOneFrame) {
  InputState input;
  // Pieces fed within one frame join in order, and bytes beyond ASCII pass through unchanged.
  input.AddText("ab");
  input.AddText("\xC3\xA9");
  input.Publish(kFrame);
  EXPECT_EQ(input.inputString(), "ab\xC3\xA9");
  input.Publish(kFrame);
  EXPECT_EQ(input.inputString(), "");
}

struct AxisCase {
  std::vector<KeyCode> held;
  float horizontal;
  float vertical;
};

TEST(InputState, RawAxesFromWasdAndArrows) {
  // Opposite keys cancel, so A with D gives 0. Two keys for the same direction do not add up: W
  // with UpArrow gives 1, not 2.
  const AxisCase cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::W, KeyCode::UpArrow}, 0, 1},
      {{KeyCode::S, KeyCode::RightArrow}, 1, -1},
  };
  for (const AxisCase& c : cases) {
    InputState input;
    for (KeyCode key : c.held) input.PressKey(key);
    input.Publish(kFrame);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal) << c.held.size();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical) << c.held.size();
  }
  EXPECT_EQ(InputState().GetAxisRaw("Mouse X"), 0);
}

TEST(InputState, SmoothedAxisRampsAndSnapsThroughZeroOnReversal) {
  InputState input;
  input.PressKey(KeyCode::D);
  input.Publish(0.1f);
  // The axis climbs by 3 per second, so 0.1 s gives 0.3. After 0.4 s it would reach 1.2 and is
  // capped at 1, which is why the later check can be exact.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  input.Publish(0.1f);
  input.Publish(0.2f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);

  input.ReleaseKey(KeyCode::D);
  // Both changes land in one Publish, so the raw axis flips from 1 to -1 with no frame at 0.
  // Without the snap the value would be 1 - 0.3 = 0.7.
  input.PressKey(KeyCode::A);
  input.Publish(0.1f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f) << "reversing starts from zero";
}

TEST(InputFacade, KeysByNameReadTheProcessState) {
  const std::pair<const char*, KeyCode> names[] = {
      {"a", KeyCode::A}, {"z", KeyCode::Z}, {"7", KeyCode::Alpha7}, {"space", KeyCode::Space},
      {"left", KeyCode::LeftArrow}, {"right shift", KeyCode::RightShift}, {"escape", KeyCode::Escape},
  };
  for (const auto& [name, key] : names) EXPECT_EQ(KeyCodeFromName(name), key) << name;
  EXPECT_EQ(KeyCodeFromName("hyper"), KeyCode::None);

  // The state is shared by the process, so keys left held by another test would show up here, and
  // the Reset at the end keeps Space from reaching later ones.
  Input::state().Reset();
  Input::state().PressKey(KeyCode::Space);
  Input::state().Publish(kFrame);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // An unknown name maps to None and reads as not held.
  EXPECT_FALSE(Input::GetKey("hyper"));
  Input::state().Reset();
}

TEST(InputState, StickDeadZoneAndKeysOverTheStick) {
  struct Case {
    float stick;
    std::vector<KeyCode> held;
    float horizontal;
  };
  // The rows fit a dead zone of 0.2 with the rest stretched to the full range: (0.6 - 0.2) / (1 -
  // 0.2) = 0.5.
  const Case cases[] = {
      {0.15f, {}, 0},                   // resting a little off centre
      {-1, {}, -1},                     // the dead zone cut out, full tilt still reaches 1
      {0.6f, {}, 0.5f},                 // and halfway past it is half
      {-1, {KeyCode::D}, 1},            // a held key wins over the stick
  };
  for (const Case& c : cases) {
    InputState input;
    input.MovePadAxis(PadAxis::LeftX, c.stick);
    for (KeyCode key : c.held) input.PressKey(key);
    input.Publish(kFrame);
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.horizontal, 1e-5f) << c.stick;
  }
}

TEST(InputState, PadButtonEdgesAndReleasingThePad) {
  InputState input;
  input.PressPadButton(PadButton::East);
  input.MovePadAxis(PadAxis::LeftY, 1);
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::East));
  // East is the default pad button for Back.
  EXPECT_TRUE(input.GetActionDown(InputAction::Back));
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetPadButton(PadButton::East));
  EXPECT_FALSE(input.GetActionDown(InputAction::Back)) << "one press, one frame";

  // Lets go of the buttons and centres the sticks: LeftY was at 1, so Vertical would otherwise
  // still read 1.
  input.ReleasePad();
  input.Publish(kFrame);
  EXPECT_FALSE(input.GetPadButton(PadButton::East));
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
}

// The frames on which a stick held at (x, y) for `seconds` steps the interface as the arrow `key`.
std::vector<int> StickSteps(float x, float y, float seconds, KeyCode key) {
  InputState input;
  // The stick is fed once and keeps its position over the Publish calls below.
  input.MovePadAxis(PadAxis::LeftX, x);
  input.MovePadAxis(PadAxis::LeftY, y);
  std::vector<int> frames;
  // The small slack keeps rounding from adding a frame: for one second the loop runs frames 0 to
  // 59, even if 60 * kFrame lands just under 1.
  for (int frame = 0; frame * kFrame < seconds - 1e-6f; ++frame) {
    input.Publish(kFrame);
    if (input.GetInterfaceKeyDown(key)) frames.push_back(frame);
  }
  return frames;
}

TEST(InputState, TheLeftStickStepsLikeAnArrowKeyAndRepeatsWhileHeld) {
  struct Case {
    float x, y;
    KeyCode key;
    std::vector<int> frames;  // within one second at 60 frames a second
  };
  // Repeats fall due at 0.4, 0.52, 0.64, 0.76 and 0.88 s, which is frame 24, 31.2, 38.4, 45.6 and
  // 52.8, and each fires on the first frame at or after its time. The next is due at frame 60,
  // outside the second. Counting each 0.12 s from the frame that fired would drift to 24, 32, 40,
  // 48. A negative y on the stick means down.
  const Case cases[] = {
      {1, 0, KeyCode::RightArrow, {0, 24, 32, 39, 46, 53}},  // at once, after 0.4 s, then every 0.12 s
      {0, -0.9f, KeyCode::DownArrow, {0, 24, 32, 39, 46, 53}},
      {-0.8f, 0.5f, KeyCode::LeftArrow, {0, 24, 32, 39, 46, 53}},  // the stronger axis leads
      {-0.8f, 0.5f, KeyCode::UpArrow, {}},
      {0.5f, 0, KeyCode::RightArrow, {}},   // a small tilt, past the dead zone but short of a step
      {0.15f, 0, KeyCode::RightArrow, {}},  // resting off centre
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickSteps(c.x, c.y, 1, c.key), c.frames) << c.x << ", " << c.y;
  }
}

TEST(InputState, TheStickStepsAgainAtOnceWhenLetGoAndTiltedAgain) {
  InputState input;
  // Each call moves the stick and publishes exactly one frame.
  const auto stepsRight = [&input](float x) {
    input.MovePadAxis(PadAxis::LeftX, x);
    input.Publish(kFrame);
    return input.GetInterfaceKeyDown(KeyCode::RightArrow);
  };
  EXPECT_TRUE(stepsRight(1));
  EXPECT_FALSE(stepsRight(1));
  // The centred frame ends the hold, so the next tilt steps at once instead of waiting out the
  // repeat delay.
  EXPECT_FALSE(stepsRight(0));
  EXPECT_TRUE(stepsRight(0.9f));
  input.ReleasePad();
  // The release has to be published before the next tilt, or the stick would seem to have been
  // held throughout.
  input.Publish(kFrame);
  EXPECT_TRUE(stepsRight(1)) << "a pad pulled out and plugged in again";
}

TEST(InputState, TheLastDeviceUsedIsTheOneLastPressedOrTilted) {
  InputState input;
  EXPECT_EQ(input.lastDevice(), InputState::Device::KeyboardAndMouse);
  input.MovePadAxis(PadAxis::RightX, 0.1f);
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::KeyboardAndMouse) << "a stick at rest is not use";
  input.MovePadAxis(PadAxis::RightX, 0.9f);
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::Gamepad);
  // The stick goes back to rest in the same frame, leaving the click as the only use of a device.
  input.MovePadAxis(PadAxis::RightX, 0);
  input.PressMouseButton(0);
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::KeyboardAndMouse);
  input.BeginTouch(1, {100, 100});
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::Touch);
  input.EndTouch(1, {100, 100});
  // The first Publish shows the touch as Ended and the second drops it, so the device stays Touch
  // even with no touch listed.
  input.Publish(kFrame);
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::Touch) << "a finger lifted is still the device in use";
  input.PressKey(KeyCode::W);
  input.Publish(kFrame);
  EXPECT_EQ(input.lastDevice(), InputState::Device::KeyboardAndMouse);
}

}  // namespace
}  // namespace qv
