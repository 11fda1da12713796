/*
 * Feeds hand-built SDL events to an SdlInputBridge and reads the result from the InputState it
 * writes to, after a Publish. The checks cover the change from SDL's top-left origin to pixels
 * counted from the bottom left, the renumbering of fingers, and the events that must be dropped.
 */
#include "platform/input/SdlInputBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qv {
namespace {

class SdlInputBridgeTest : public ::testing::Test {
 protected:
  // The window is 800 x 450 in SDL's mouse units and 1600 x 900 in pixels, so mouse coordinates
  // double.
  void SetUp() override { bridge.SetWindowSize({800, 450}, {1600, 900}); }

  // SDL gives finger positions as fractions of the window from its top left, not in window units.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    bridge.Feed(event);
  }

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
  // x is 100 * 2 = 200 and y is flipped before scaling: (450 - 50) * 2 = 800.
  EXPECT_EQ(input.mousePosition(), Vec2(200, 800));
}

TEST_F(SdlInputBridgeTest, MouseCopiesOfTouchesAreIgnored) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks mouse events it makes up from touches with this id; counting them would report one
  // tap twice.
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

  Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  input.Publish(0);
  // The first Publish can still show the lifted finger as ended under id 0; after the second, id 0
  // can only be the new finger.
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
  // SDL sets repeat on the key-downs it sends while a key is held, and these must not make a new
  // down edge.
  event.key.repeat = 1;
  bridge.Feed(event);
  input.Publish(0);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
}

}  // namespace
}  // namespace qv
