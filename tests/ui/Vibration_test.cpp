/*
 * Checks through the log that Vibrate reaches the platform once per call, and not at all while
 * CanVibrate is off.
 */
#include "ui/Vibration.h"

#include "UiFixture.h"

namespace quorvix::testing {
namespace {

class VibrationTest : public UiFixture {
 protected:
  // The flag is static and would otherwise stay off for later tests.
  ~VibrationTest() override { Vibration::CanVibrate = true; }

  int PlatformCalls() const {
    int calls = 0;
    // Adds one for each line that contains the marker.
    for (const std::string& line : logLines) calls += line.find("Vibration.Vibrate") != std::string::npos;
    return calls;
  }
};

TEST_F(VibrationTest, BuzzesOncePerCallWhileAllowed) {
  Vibration::Vibrate();
  Vibration::Vibrate();
  EXPECT_EQ(PlatformCalls(), 2);
}

TEST_F(VibrationTest, SettingOffKeepsTheDeviceStill) {
  Vibration::CanVibrate = false;
  Vibration::Vibrate();
  EXPECT_EQ(PlatformCalls(), 0);
}

}  // namespace
}  // namespace quorvix::testing
