/*
 * Feeds hand-built SDL events and a virtual SDL joystick through the bridge and reads the outcome
 * from the InputState it writes to. Each test feeds its events, calls Publish to close a frame,
 * and only then checks the getters. The mouse and touch tests share a window whose pixel size is
 * twice its point size, while the pad tests go through SDL's real event queue.
 */
#include "platform/input/SdlInputBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qv {
namespace {

class SdlInputBridgeTest : public ::testing::Test {
 protected:
  // Points and pixels differ by a factor of two, so a bridge that forgot to scale mouse positions
  // would fail.
  void SetUp() override { bridge.SetWindowSize({800, 450}, {1600, 900}); }

  // SDL gives finger positions as fractions of the window with y growing downwards, so tests pass
  // 0 to 1 here, not pixels.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    bridge.Feed(event);
  }

  // Must stay declared before the bridge, which is constructed from it.
  InputState input;
  SdlInputBridge bridge{input};
};

TEST_F(SdlInputBridgeTest, MouseMovesToPixelsFromTheBottomLeft) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 100;
  event.button.y = 50;
  bridge.Feed(event);
  input.Publish(0);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // 100 * 2 = 200 across; 50 * 2 = 100 down from the top of 900 pixels leaves 800 up from the
  // bottom.
  EXPECT_EQ(input.mousePosition(), Vec2(200, 800));
}

TEST_F(SdlInputBridgeTest, MouseCopiesOfTouchesAreIgnored) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.button = SDL_BUTTON_LEFT;
  bridge.Feed(event);
  input.Publish(0);
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlInputBridgeTest, FingersGetSmallFreeIdsAndPixelPositions) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.5f, 1.f);
  input.Publish(0);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.25 * 1600 = 400 and (1 - 0.25) * 900 = 675.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(400, 675));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(800, 0));

  // The lift and the new press reach the bridge before the same Publish, so id 0 ends and is taken
  // again within one frame.
  Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  input.Publish(0);
  input.Publish(0);
  ASSERT_NE(input.FindTouch(0), nullptr) << "the freed id is given to the next finger";
  EXPECT_EQ(input.FindTouch(0)->position, Vec2(160, 810));
}

TEST_F(SdlInputBridgeTest, KeysByPositionAndRepeatsIgnored) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_W;
  bridge.Feed(event);
  input.Publish(0);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  // A held key makes SDL send further key-downs marked as repeats; taken as presses they would
  // raise GetKeyDown again.
  event.key.repeat = 1;
  bridge.Feed(event);
  input.Publish(0);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
}

// SDL's virtual joystick stands in for a pad plugged in, pushed and pulled out mid-round.
class VirtualPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Drains the events that starting the subsystem queued, so the test begins from a published,
    // quiet frame.
    Pump();
  }
  void TearDown() override {
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full axis and button counts, the SDL_CONTROLLER enums can serve directly as indices
    // on the virtual device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
  }
  void Detach() {
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(deviceIndex);
    // Tells TearDown that the device is already gone, so it isn't detached twice.
    deviceIndex = -1;
    Pump();
  }
  // One frame: the joystick update turns virtual state into queued events, the loop feeds them to
  // the bridge, and Publish makes them visible.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) bridge.Feed(event);
    input.Publish(0);
  }

  InputState input;
  SdlInputBridge bridge{input};
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPadTest, APadPluggedInMidRunDrivesTheAxesAndButtonsAtOnce) {
  Attach();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
  Pump();
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // SDL's stick y is negative when pushed away, so the bridge must flip it. The tolerance allows
  // for the 16-bit range being uneven, -32768 to 32767.
  EXPECT_NEAR(input.GetPadAxis(PadAxis::LeftY), 1, 1e-4f) << "stick pushed away is forward";
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), -1) << "the D-pad runs back as bound, over the stick";
  EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::RightX), -1);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(input.GetActionDown(InputAction::Press));
  EXPECT_TRUE(input.GetActionDown(InputAction::Jump));
  EXPECT_TRUE(input.GetInterfaceKeyDown(KeyCode::DownArrow));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Return)) << "the pad presses no keyboard key";
}

TEST_F(VirtualPadTest, APadPulledOutLetsGoOfTheSticksAndButtons) {
  Attach();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Pump();
  // Proves the stick was held before the pad goes, or the zero afterwards would show nothing.
  ASSERT_GT(input.GetAxisRaw("Vertical"), 0.9f);
  Detach();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0) << "the player stands rather than running on";
  EXPECT_FALSE(input.GetPadButton(PadButton::South));

  Attach();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  Pump();
  EXPECT_TRUE(input.GetActionDown(InputAction::Back)) << "plugged in again, it works again";
}

}  // namespace
}  // namespace qv
