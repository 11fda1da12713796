/*
 * Turns simulated touches and keys into stick axes and button presses and checks them after each
 * frame. For a touch, the axes are the finger's offset from the ring's centre divided by the
 * radius, held to length 1, and the knob sits at the matching offset. A touch keeps its id from
 * BeginTouch through MoveTouch to EndTouch, and Step must run before its effect can be read.
 */
#include "platform/ui/Joystick.h"

#include "UiTestScene.h"
#include "platform/ui/JumpButton.h"

namespace qv {
namespace {

class JoystickTest : public UiTestScene {
 protected:
  JoystickTest() {
    // The left third of the screen catches the thumb; the ring (300 x 300) rests at (300, 300).
    Image& area = Panel("Joystick area", root(), {320, 540}, {640, 1080});
    area.color = colors::clear;
    stick = &area.gameObject().AddComponent<Joystick>();
    RectTransform& ring = Element("Ring", root(), {0, 0}, {300, 300}, {300, 300});
    // The ring overlaps the area, so its image must not catch the touch meant for the stick.
    ring.gameObject().AddComponent<Image>().raycastTarget = false;
    RectTransform& knob = Element("Knob", ring.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    stick->background = &ring;
    stick->handle = &knob;
    // A finger 100 units from the centre gives a full deflection of 1.
    stick->radius = 100;
  }

  void ExpectAxes(Vec2 expected, const char* what) {
    EXPECT_NEAR(stick->GetAxis("Horizontal"), expected.x, 1e-4f) << what;
    EXPECT_NEAR(stick->GetAxis("Vertical"), expected.y, 1e-4f) << what;
  }

  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, FixedStickAxesFollowTheDragInsideTheUnitCircle) {
  InputState& input = Input::state();
  input.BeginTouch(0, {300, 300});
  Step();
  EXPECT_TRUE(stick->isHeld());
  ExpectAxes({0, 0}, "pressed at the centre");

  struct DragCase {
    Vec2 finger;
    Vec2 axes;
  };
  const DragCase drags[] = {
      {{350, 300}, {0.5f, 0}},
      {{300, 225}, {0, -0.75f}},
      {{500, 300}, {1, 0}},         // beyond the radius: at the rim
      {{600, 700}, {0.6f, 0.8f}},   // far off diagonally, on the rim in the same direction
      {{230, 370}, {-0.7f, 0.7f}},
  };
  // (600, 700) is (300, 400) from the centre, length 500, which gives (0.6, 0.8). (230, 370) is
  // (-70, 70) away, length about 99, so it is just short of being cut to the rim.
  for (const DragCase& drag : drags) {
    input.MoveTouch(0, drag.finger);
    Step();
    ExpectAxes(drag.axes, "dragged");
    EXPECT_NEAR(glm::length(stick->handle->anchoredPosition - drag.axes * 100.f), 0, 1e-3f) << "the knob follows";
  }
  EXPECT_EQ(stick->background->anchoredPosition, Vec2(300, 300)) << "a fixed ring stays";

  input.EndTouch(0, {230, 370});
  Step();
  EXPECT_FALSE(stick->isHeld());
  ExpectAxes({0, 0}, "released");
  EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0, 0));
}

TEST_F(JoystickTest, FloatingStickCentresUnderTheThumbAndReturnsOnRelease) {
  stick->mode = Joystick::Mode::Floating;
  InputState& input = Input::state();
  input.BeginTouch(2, {150, 600});
  Step();
  EXPECT_EQ(stick->background->ScreenRect().center(), Vec2(150, 600));
  ExpectAxes({0, 0}, "the press is the new centre");
  input.MoveTouch(2, {150, 650});
  Step();
  // The 50 units count from the press at (150, 600), not from the resting centre at (300, 300).
  ExpectAxes({0, 0.5f}, "dragged up");
  input.EndTouch(2, {150, 650});
  Step();
  EXPECT_EQ(stick->background->anchoredPosition, Vec2(300, 300));
  ExpectAxes({0, 0}, "released");
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeTheStickAndCameraFingersAreNotOverIt) {
  InputState& input = Input::state();
  input.BeginTouch(0, {300, 300});
  input.BeginTouch(1, {1500, 600});
  Step();
  input.MoveTouch(0, {350, 300});
  // This finger lands inside the area while finger 0 holds the stick; if it took over, the axes
  // would swing to about (-0.71, -0.71).
  input.BeginTouch(3, {100, 100});
  Step();
  ExpectAxes({0.5f, 0}, "the first finger still steers");
  EXPECT_FALSE(ui.IsPointerOverUI(1));
  EXPECT_TRUE(ui.IsPointerOverUI(0));
}

TEST_F(JoystickTest, KeyboardDrivesTheSameAxesWhileNoFingerHoldsIt) {
  InputState& input = Input::state();
  input.PressKey(KeyCode::D);
  input.PressKey(KeyCode::W);
  Step();
  ExpectAxes({0.70710677f, 0.70710677f}, "diagonal keys stay inside the circle");
  // D and W are still down, so the axes must come from the finger alone: 50 below the centre gives
  // -0.5.
  input.BeginTouch(0, {300, 250});
  Step();
  ExpectAxes({0, -0.5f}, "a finger wins over the keys");
  input.EndTouch(0, {300, 250});
  input.ReleaseKey(KeyCode::W);
  Step();
  ExpectAxes({1, 0}, "back to the keys");
}

TEST_F(JoystickTest, JumpButtonFiresOnPressAndOnSpace) {
  Image& image = Panel("Jump", root(), {1700, 200}, {200, 200});
  auto& jump = image.gameObject().AddComponent<JumpButton>();
  int presses = 0;
  jump.onPress.AddListener([&presses] { ++presses; });

  Input::state().BeginTouch(4, {1700, 200});
  Step();
  EXPECT_EQ(presses, 1) << "on pointer down, not on release";
  EXPECT_TRUE(jump.isHeld());
  Input::state().EndTouch(4, {1700, 200});
  Step();
  EXPECT_FALSE(jump.isHeld());
  EXPECT_EQ(presses, 1);

  Input::state().PressKey(KeyCode::Space);
  // Space stays down over both frames, so the second one adds no press while the button still
  // counts as held.
  Step();
  Step();
  EXPECT_EQ(presses, 2) << "once per key press";
  EXPECT_TRUE(jump.isHeld());

  jump.interactable = false;
  Input::state().BeginTouch(5, {1700, 200});
  Step();
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace qv
