/*
 * Checks that recorded frames are joined into runs, that a replay comes back unchanged from its
 * text, and that damaged text is refused with a file name, line and reason. Recorded() builds the
 * one replay the tests start from. The format is a header line followed by one JSON line per run,
 * and the refusal tests edit that text or add hand-written lines to its header.
 */
#include "platform/services/replay/Replay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using ::testing::HasSubstr;

// Fills many different parts of the input with uneven values, so that one lost, swapped or rounded
// in the file makes the frames unequal.
InputState::Frame Running() {
  InputState::Frame input;
  input.held.set(static_cast<size_t>(KeyCode::W));
  input.down.set(static_cast<size_t>(KeyCode::Space));
  input.buttonHeld[1] = true;
  input.mousePosition = {812.5f, 300.25f};
  input.touches.push_back({2, {100, 200}, {-3.5f, 0.125f}, TouchPhase::Moved});
  // Contains a character outside ASCII, so the typed text has to keep its encoding.
  input.text = "é!";
  input.smoothedAxes = {0, 0.7f};
  input.padHeld.set(static_cast<size_t>(PadButton::South));
  input.padAxes = {0.f, 0.4f, -1.f, 0.f};
  input.lastDevice = InputState::Device::Gamepad;
  input.stickArrow = KeyCode::UpArrow;
  input.actions.held.set(static_cast<size_t>(InputAction::RunForward));
  input.actions.pressed.set(static_cast<size_t>(InputAction::Jump));
  input.actions.move = {0, 1};
  input.actions.look = {-0.25f, 0};
  return input;
}

// Six frames that make four runs: three idle ones, one of 0.0173 s, one of 0.0169 s, and a last
// one started by a press.
Replay Recorded() {
  Replay replay;
  replay.build = "0.1.0+abc";
  // Above 2,147,483,647, so a seed read as a signed 32-bit number would not come back.
  replay.seed = 4'000'000'000u;
  replay.runSeed = 7;
  replay.screen = {1280, 720};
  replay.settings = {{"autopilot", false}};
  replay.remoteValues = {{"show_name", true}, {"list_enable_map1", "5,6"}};
  // JSON has no number for infinity, so FAR needs a form of its own in the file. The Settings
  // string contains quotes that must be escaped.
  replay.prefs = {{"TOTAL_COIN", 120}, {"VOLUME", 0.1f}, {"FAR", std::numeric_limits<float>::infinity()},
                  {"Settings", std::string("{\"music\":true}")}};
  // Has more digits than a float can hold, so it has to be written and read as a double.
  replay.startClock.time = 3.2833335045725107;
  replay.startClock.realTime = 3.5;
  replay.startClock.fixedTime = 3.28;
  replay.startClock.fixedAccumulator = 0.0033335f;
  replay.startClock.frameCount = 197;
  replay.AddFrame(1.f / 60, {}, "play");
  replay.AddFrame(1.f / 60, {});
  replay.AddFrame(1.f / 60, {});
  replay.AddFrame(0.0173f, Running());
  replay.AddFrame(0.0169f, Running());
  replay.AddFrame(1.f / 60, {}, "next_round");
  return replay;
}

TEST(ReplayTest, EqualFramesJoinIntoRunsAndAPressStartsOne) {
  const Replay replay = Recorded();
  ASSERT_EQ(replay.frames.size(), 4u);
  EXPECT_EQ(replay.frames[0].count, 3u) << "the frames after the press join its run";
  EXPECT_EQ(replay.frames[1].count, 1u) << "another length is another run";
  // Same length and empty input as the opening run, but a press always begins a run here, because
  // it belongs to that run's first frame.
  EXPECT_EQ(replay.frames[3].press, "next_round");
  EXPECT_EQ(replay.FrameCount(), 6u);
}

TEST(ReplayTest, WrittenAndReadBackItIsTheSameReplay) {
  const Replay replay = Recorded();
  const std::string text = WriteReplay(replay);
  const Replay read = ParseReplay(text, "match.qvreplay");
  EXPECT_EQ(read.build, replay.build);
  EXPECT_EQ(read.seed, replay.seed);
  EXPECT_EQ(read.runSeed, replay.runSeed);
  EXPECT_EQ(read.screen, replay.screen);
  EXPECT_EQ(read.settings, replay.settings);
  EXPECT_EQ(read.remoteValues, replay.remoteValues);
  EXPECT_EQ(read.prefs, replay.prefs);
  EXPECT_EQ(read.startClock.time, replay.startClock.time) << "clocks come back bit for bit";
  EXPECT_EQ(read.startClock.fixedAccumulator, replay.startClock.fixedAccumulator);
  EXPECT_EQ(read.startClock.frameCount, replay.startClock.frameCount);
  ASSERT_EQ(read.frames.size(), replay.frames.size());
  for (size_t run = 0; run < read.frames.size(); ++run) {
    EXPECT_EQ(read.frames[run].seconds, replay.frames[run].seconds) << run;
    EXPECT_EQ(read.frames[run].count, replay.frames[run].count) << run;
    EXPECT_TRUE(read.frames[run].input == replay.frames[run].input) << run;
    EXPECT_EQ(read.frames[run].press, replay.frames[run].press) << run;
  }
  // Writing the parsed replay again must give the same text, which also covers written fields not
  // compared one by one above.
  EXPECT_EQ(WriteReplay(read), text);
}

TEST(ReplayTest, AFrameLikeTheOneBeforeWritesOnlyItsLength) {
  const std::string text = WriteReplay(Recorded());
  // This is the 0.0169 run. Its input equals that of the run before, so "in" is left out, as are a
  // count of one and an absent press. The long number is the exact float widened to a double, and
  // reads back as the same float.
  EXPECT_THAT(text, HasSubstr("\n{\"dt\":0.016899999231100082}\n"));
}

// Each damaged text is refused with what is wrong and where.
TEST(ReplayTest, DamagedTextsAreRefusedWithTheirReason) {
  const std::string good = WriteReplay(Recorded());
  const std::string header = good.substr(0, good.find('\n') + 1);
  const std::string firstFrame = "{\"dt\":0.01,\"in\":{\"mouse\":[0,0]},\"press\":\"play\"}\n";
  // Announces the given number of frames in a valid header, so that just the frame lines are at
  // fault. The 10 is the length of "frames":6 with its quotes.
  const auto withFrames = [&](const std::string& frames, int count) {
    std::string text = header;
    text.replace(text.find("\"frames\":6"), 10, "\"frames\":" + std::to_string(count));
    return text + frames;
  };
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "empty, not a replay"},
      {"{\"replay\": \"quorv", "line 1: not JSON"},
      {"{\"scenes\": []}\n", "line 1: not a Quorvix replay"},
      {"[1, 2]\n", "line 1: not an object"},
      {good.substr(0, good.rfind("{\"dt\"")), "cut short: 5 of 6 frames"},
      {good + firstFrame, "line 6: more frames than the 6 announced"},
      {withFrames("{\"dt\":0.01}\n", 1), "line 2: the first frame has no \"in\""},
      {withFrames("{\"dt\":5,\"in\":{\"mouse\":[0,0]}}\n", 1), "line 2: \"dt\" is 5, outside 0 to 1"},
      {withFrames("{\"dt\":0.01,\"in\":{\"mouse\":[0,0],\"held\":[999]}}\n", 1), "line 2: \"held\" is 999, above"},
      {withFrames("{\"dt\":0.01,\"in\":{\"held\":[1]}}\n", 1), "line 2: no \"mouse\""},
      {withFrames("{\"dt\":0.01,\"n\":0,\"in\":{\"mouse\":[0,0]}}\n", 1), "line 2: \"n\" is 0"},
      {withFrames(firstFrame + "{\"dt\":0.01,\"in\":{\"mouse\":[1e300,0]}}\n", 2), "line 3: \"mouse\" is 1e+300"},
      {withFrames(firstFrame + "{\"dt\":0.01,\"in\":{\"mouse\":[0,0],\"touches\":[[0,1,2,3,4,9]]}}\n", 2),
       "line 3: \"touches\" is 9, above 4"},
      {withFrames(firstFrame, 0), "line 1: a replay of no frames"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      ParseReplay(text, "match.qvreplay");
      // Reached when no error was thrown. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "read without complaint, expected: " << reason;
    } catch (const ReplayError& error) {
      EXPECT_THAT(error.what(), HasSubstr("match.qvreplay: " + reason)) << reason;
    }
  }
}

TEST(ReplayTest, AnotherFormatIsNamed) {
  std::string text = WriteReplay(Recorded());
  // Replaces the 10 characters of "format":1 and leaves the rest of the replay valid.
  text.replace(text.find("\"format\":1"), 10, "\"format\":2");
  EXPECT_THROW(
      {
        try {
          ParseReplay(text, "old.qvreplay");
        } catch (const ReplayError& error) {
          EXPECT_THAT(error.what(), HasSubstr("replay format 2, this game reads format 1"));
          // Thrown on so that EXPECT_THROW sees it: the inner catch checks the message, the outer
          // macro the type and that something was thrown at all.
          throw;
        }
      },
      ReplayError);
}

}  // namespace
}  // namespace qv
