/*
 * Feeds the frame-rate meter frames of chosen length and checks what it derives from them. Each
 * frame moves a smoothed frame time, which gives the displayed rate and, while recording, one
 * sample for the average. The same frames also feed the measurement that picks a graphics preset
 * on the first start. Tests often set deltaTime by hand to begin at a settled rate instead of
 * waiting for the smoothing to catch up.
 */
#include "ui/FPS.h"

#include "UiFixture.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "profile/DisplaySave.h"

namespace quorvix::testing {
namespace {

class FPSTest : public UiFixture {
 protected:
  FPS& CreateMeter() { return world.CreateObject("FPS").AddComponent<FPS>(); }

  // Here seconds is the length of each frame, not the total. The input state gets the same length
  // as the world before every step.
  void FramesOf(float seconds, int count) {
    for (int frame = 0; frame < count; ++frame) {
      qv::Input::state().Publish(seconds);
      world.Step(seconds);
    }
  }
};

TEST_F(FPSTest, RaisesALowTargetFrameRateOnly) {
  // Set before the meter exists, because creating it is what adjusts the target.
  world.targetFrameRate = 30;
  CreateMeter();
  EXPECT_EQ(world.targetFrameRate, 60);
}

TEST_F(FPSTest, LeavesAHigherTargetFrameRate) {
  world.targetFrameRate = 120;
  CreateMeter();
  EXPECT_EQ(world.targetFrameRate, 120);
}

// The smoothed time starts at 0 and closes a tenth of the gap each frame: 0.002, then 0.002 +
// 0.018 * 0.1 = 0.0038. After 200 more frames the remaining gap is negligible and the rate reads 1
// / 0.02 = 50.
TEST_F(FPSTest, SmoothsTheFrameTimeByATenth) {
  FPS& meter = CreateMeter();
  FramesOf(0.02f, 1);
  EXPECT_FLOAT_EQ(meter.deltaTime, 0.002f);
  FramesOf(0.02f, 1);
  EXPECT_FLOAT_EQ(meter.deltaTime, 0.002f + (0.02f - 0.002f) * 0.1f);
  FramesOf(0.02f, 200);
  EXPECT_NEAR(meter.GetFPS(), 50, 0.01);
}

// A frame of 0.002 s would be 500 frames a second; each such sample counts as 60, so the average
// is 60 as well.
TEST_F(FPSTest, VeryShortFramesCountAsSixtyNotFiveHundred) {
  FPS& meter = CreateMeter();
  meter.deltaTime = 0.002f;
  meter.StartRecordFPS();
  FramesOf(0.002f, 30);
  EXPECT_EQ(meter.nSample, 30);
  EXPECT_EQ(meter.StopRecordAndGetAverageFPS(), 60);
}

TEST_F(FPSTest, AverageIsTruncatedStoredAndStopsTheRecording) {
  FPS& meter = CreateMeter();
  meter.deltaTime = 1.f / 30;
  meter.StartRecordFPS();
  FramesOf(1.f / 30, 10);
  meter.deltaTime = 0.0125f;  // 80 fps from here on
  FramesOf(0.0125f, 10);
  // The smoothed time lags, so the last samples lie between; the sum says what the average is.
  const int expected = static_cast<int>(meter.sumFPS / meter.nSample);
  EXPECT_EQ(meter.StopRecordAndGetAverageFPS(), expected);
  EXPECT_EQ(qv::PrefsStore::Current().GetInt("LAST_GAME_FPS"), expected);
  EXPECT_FALSE(meter.isRecordingFPS);
  // Frames after the stop add no samples, so the count stays at 10 + 10.
  FramesOf(0.0125f, 5);
  EXPECT_EQ(meter.nSample, 20);
}

// At a steady 0.025 s every sample is 40. The five frames between stop and resume are not counted,
// which leaves 10 samples rather than 15.
TEST_F(FPSTest, StartClearsAnEarlierRecordingAndResumeAddsToIt) {
  FPS& meter = CreateMeter();
  meter.deltaTime = 0.025f;
  meter.StartRecordFPS();
  FramesOf(0.025f, 5);
  meter.StopRecordFPS();
  FramesOf(0.025f, 5);
  EXPECT_EQ(meter.nSample, 5);
  meter.ResumeRecordFPS();
  FramesOf(0.025f, 5);
  EXPECT_EQ(meter.nSample, 10);
  EXPECT_EQ(meter.GetAverageFPS(), 40);
  meter.StartRecordFPS();
  EXPECT_EQ(meter.nSample, 0);
  EXPECT_EQ(meter.sumFPS, 0);
}

TEST_F(FPSTest, NothingRecordedAveragesZeroRatherThanDividingByZero) {
  FPS& meter = CreateMeter();
  meter.StartRecordFPS();
  EXPECT_EQ(meter.StopRecordAndGetAverageFPS(), 0);
}

TEST_F(FPSTest, OverlayShowsMillisecondsAndRateInTheTopLeftCorner) {
  ui.SetScreenSize({1000, 500});
  FPS& meter = CreateMeter();
  meter.displayFPS = FPS::DisplayFPS::YES;
  meter.deltaTime = 0.02f;
  FramesOf(0.02f, 1);
  const qv::Text* text = meter.gameObject().GetComponentInChildren<qv::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "20.0 ms (50 fps)");
  EXPECT_EQ(text->color, qv::colors::red);
  const qv::Rect rect = text->rectTransform()->ScreenRect();
  // The margin is 5 pixels from the left and from the top; y grows upwards, so the top edge lies
  // at 500 - 5 = 495.
  EXPECT_NEAR(rect.min.x, 5, 0.01);
  EXPECT_NEAR(rect.max().y, 495, 0.01);
  // Font sizes are in canvas units, 1080 to the screen's height, so 15 pixels here are 32.4 units.
  const float pixelsPerUnit = 500.f / 1080.f;
  EXPECT_NEAR(text->fontSize * pixelsPerUnit, 15, 0.01);  // 3 % of 500 pixels
  meter.displayFPS = FPS::DisplayFPS::NO;
  FramesOf(0.02f, 1);
  EXPECT_EQ(meter.gameObject().GetComponentInChildren<qv::Text>(), nullptr);
}

// A machine that draws 20 frames a second gets the low preset; the first second, which is loading,
// is left out of the measure.
TEST_F(FPSTest, TheFirstStartsFrameRateChoosesTheGraphicsPreset) {
  // The display settings are static and outlive a test, so they are reset both before and after.
  DisplaySave::Reset();
  CreateMeter();
  FramesOf(0.5f, 2);
  // 59 frames make 2.95 s after the loading second, which is still too short; two more make 3.05 s
  // and settle the choice.
  FramesOf(0.05f, 59);
  EXPECT_FALSE(DisplaySave::presetChosen()) << "still measuring";
  FramesOf(0.05f, 2);
  EXPECT_TRUE(DisplaySave::presetChosen());
  EXPECT_EQ(DisplaySave::settings().preset, GraphicsPreset::Low);
  DisplaySave::Reset();
}

// A scene loading in the middle of the measure does not make a fast machine look slow.
TEST_F(FPSTest, ALongFrameInTheMeasureKeepsAFastMachineOnTheHighPreset) {
  DisplaySave::Reset();
  CreateMeter();
  FramesOf(0.5f, 2);
  FramesOf(1.f / 60, 60);
  // All told, 121 frames take 3.2 s, a mean of about 38 a second, though all but one of them ran
  // at 60.
  FramesOf(1.2f, 1);
  FramesOf(1.f / 60, 60);
  ASSERT_TRUE(DisplaySave::presetChosen());
  EXPECT_EQ(DisplaySave::settings().preset, GraphicsPreset::High) << "the mean, under 40 frames a second, would say medium";
  DisplaySave::Reset();
}

}  // namespace
}  // namespace quorvix::testing
