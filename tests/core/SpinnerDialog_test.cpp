/*
 * Checks the spinner wheel: item rates become a draw list, the draw picks an item number, and the
 * wheel turns to that item's angle. Activation derives the slice angle and the draw list, so a
 * spinner is assembled while inactive. Spins run in fixed 1/60 s steps from a seeded random
 * generator.
 */
#include "core/SpinnerDialog.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {
namespace {

class SpinnerDialogTest : public ::testing::Test {
 protected:
  SpinnerDialogTest() {
    qv::Random::InitState(5);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
  }

  SpinnerDialog& CreateSpinner(const std::vector<int32_t>& rates) {
    qv::GameObject& object = world.CreateObject("Spinner");
    // Items, wheel and curve have to be in place before the component wakes, since it computes
    // from them on activation.
    object.SetActive(false);
    auto& spinner = object.AddComponent<SpinnerDialog>();
    for (size_t i = 0; i < rates.size(); ++i) {
      spinner.listItemSpinner.push_back({static_cast<SpinnerType>(i % 6), rates[i]});
    }
    spinner.wheelSpinner = &world.CreateObject("Wheel", &object.transform()).transform();
    spinner.animationCurves.push_back(qv::AnimationCurve::EaseInOut(0, 0, 1, 1));
    object.SetActive(true);
    return spinner;
  }

  qv::World world;
};

TEST_F(SpinnerDialogTest, AnglePerItemIsAWholeNumberOfDegrees) {
  // Fractions are cut off: 360 / 7 is about 51.4, which gives 51.
  const std::pair<int32_t, float> cases[] = {{10, 36}, {6, 60}, {7, 51}, {8, 45}};
  for (const auto& [items, angle] : cases) {
    SpinnerDialog& spinner = CreateSpinner(std::vector<int32_t>(items, 1));
    EXPECT_EQ(spinner.anglePerItem, angle) << items << " items";
  }
}

TEST_F(SpinnerDialogTest, TenEqualItemsPutItemSevenAtFiveTurnsAnd252Degrees) {
  SpinnerDialog& spinner = CreateSpinner(std::vector<int32_t>(10, 1));
  // Five full turns are 1800 degrees, and item 7 lies 7 * 36 = 252 degrees further.
  EXPECT_EQ(spinner.TargetAngle(7), 1800 + 252);
  EXPECT_EQ(spinner.TargetAngle(0), 1800);
}

TEST_F(SpinnerDialogTest, DrawListHoldsEachItemByItsRate) {
  SpinnerDialog& spinner = CreateSpinner({2, 0, 1, 3});
  // Index 0 appears twice, 1 not at all, 2 once and 3 three times, so item 3 has three chances in
  // six.
  EXPECT_EQ(spinner.listItemWithRate, (std::vector<int32_t>{0, 0, 2, 3, 3, 3}));
}

TEST_F(SpinnerDialogTest, TheWheelStopsExactlyOnTheDrawnItem) {
  SpinnerDialog& spinner = CreateSpinner(std::vector<int32_t>(10, 1));
  spinner.OnClickSpin();
  for (int i = 0; i < 60 * 5; ++i) world.Step(1.f / 60);
  const float z = spinner.wheelSpinner->localEulerAngles().z;
  const float expected = std::fmod(spinner.TargetAngle(spinner.itemNumber), 360.f);
  // Adding 360 before the modulo brings a negative angle into the same 0 to 360 range as the
  // expected one.
  EXPECT_NEAR(std::fmod(z + 360.f, 360.f), expected, 0.01f) << "item " << spinner.itemNumber;
}

TEST_F(SpinnerDialogTest, OnlyRatedItemsAreDrawn) {
  SpinnerDialog& spinner = CreateSpinner({0, 0, 5, 0});
  for (int spin = 0; spin < 5; ++spin) {
    spinner.OnClickSpin();
    // Five simulated seconds let one spin finish before the next click.
    for (int i = 0; i < 60 * 5; ++i) world.Step(1.f / 60);
    EXPECT_EQ(spinner.itemNumber, 2);
  }
}

}  // namespace
}  // namespace quorvix
