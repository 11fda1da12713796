/*
 * Checks how DisplaySave picks a graphics preset from the first measured frame rate, stores and
 * restores the display settings, and copes with damaged text. DisplaySave keeps its state in
 * statics shared by all tests, so the fixture resets it before and after each one.
 */
#include "profile/DisplaySave.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MemoryStoreFixture.h"

namespace quorvix {
namespace {

class DisplaySaveTest : public ::testing::Test {
 protected:
  DisplaySaveTest() { DisplaySave::Reset(); }
  ~DisplaySaveTest() override { DisplaySave::Reset(); }

  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

TEST_F(DisplaySaveTest, TheFirstStartsFrameRateChoosesThePresetOnce) {
  // The cases sit at the edges: 50 is still High and 49.9 already Medium, 28 is still Medium and
  // 27 already Low.
  const std::pair<float, GraphicsPreset> cases[] = {
      {60, GraphicsPreset::High},   {50, GraphicsPreset::High}, {49.9f, GraphicsPreset::Medium},
      {28, GraphicsPreset::Medium}, {27, GraphicsPreset::Low},  {3, GraphicsPreset::Low},
  };
  for (const auto& [framesPerSecond, preset] : cases) {
    EXPECT_EQ(DisplaySave::PresetForFrameRate(framesPerSecond), preset) << framesPerSecond;
  }

  ASSERT_FALSE(DisplaySave::presetChosen());
  DisplaySave::ChoosePresetOnFirstStart(24);
  EXPECT_EQ(DisplaySave::settings().preset, GraphicsPreset::Low);
  // 60 alone would give High, so Low staying in place shows that the second call changes nothing.
  DisplaySave::ChoosePresetOnFirstStart(60);
  EXPECT_EQ(DisplaySave::settings().preset, GraphicsPreset::Low) << "chosen once; after that only the player changes it";

  DisplaySave::Load();
  EXPECT_TRUE(DisplaySave::presetChosen()) << "the next start measures nothing";
  EXPECT_EQ(DisplaySave::settings().preset, GraphicsPreset::Low);
}

TEST_F(DisplaySaveTest, EverySettingIsStoredAndRestored) {
  const DisplaySettings changed{.fullScreen = true,
                                .preset = GraphicsPreset::Medium,
                                .cameraSensitivity = 1.5f,
                                .invertX = true,
                                .invertY = true};
  // The revision only has to grow with a change; the test does not fix by how much.
  const uint64_t before = DisplaySave::revision();
  DisplaySave::Change(changed);
  EXPECT_GT(DisplaySave::revision(), before);
  // Clears the settings in memory, so that equality after Load proves each field went through the
  // store.
  DisplaySave::Reset();
  DisplaySave::Load();
  EXPECT_EQ(DisplaySave::settings(), changed);

  DisplaySettings fast = changed;
  // A value above the maximum is not refused but brought down to kMaxSensitivity.
  fast.cameraSensitivity = 9;
  DisplaySave::Change(fast);
  EXPECT_EQ(DisplaySave::settings().cameraSensitivity, DisplaySave::kMaxSensitivity);
}

TEST_F(DisplaySaveTest, DamagedFieldsKeepTheirDefaults) {
  testing::LogCapture log;
  // Fields are judged one by one: the text "yes" is no boolean and "ultra" no preset, yet the two
  // valid fields beside them are still taken.
  store.SetString(DisplaySave::Key, R"({"FullScreen":"yes","Preset":"ultra","CameraSensitivity":1.25,"InvertY":true})");
  DisplaySave::Load();
  EXPECT_FALSE(DisplaySave::settings().fullScreen);
  EXPECT_FALSE(DisplaySave::presetChosen()) << "an unknown preset is measured again";
  EXPECT_EQ(DisplaySave::settings().cameraSensitivity, 1.25f);
  EXPECT_TRUE(DisplaySave::settings().invertY);
  EXPECT_TRUE(log.Contains("damaged fields keep their defaults"));

  // Here the text as a whole cannot be parsed, so all settings go back to their defaults and the
  // 1.25 loaded just before does not linger.
  store.SetString(DisplaySave::Key, "{not json");
  DisplaySave::Load();
  EXPECT_EQ(DisplaySave::settings(), DisplaySettings{});
  EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace
}  // namespace quorvix
