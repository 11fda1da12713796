// The benchmark course is the motor's shared yardstick: its figures are only comparable while the
// motor still runs the same course. A faster query that changes what the characters do shows here.
#include "MotorCourse.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv::test {
namespace {

// Fifty characters pushing each other make the count at the far end chaotic: a tenth of a
// millimetre at the start moves it between 5 and 15. Eight runs, each start moved sideways by
// another tenth of a millimetre, sum to a figure that only a real change moves.
TEST(MotorCourse, FiftyCharactersCrossItAsTheyDidWithoutSinkingIn) {
  std::ifstream file(QV_SOURCE_DIR "/bench/data/motor_course.json");
  ASSERT_TRUE(file);
  const course::Json course = course::Json::parse(file);
  int beyond = 0, respawns = 0;
  float deepest = 0;
  for (int run = 0; run < 8; ++run) {
    course::Json moved = course;
    for (course::Json& character : moved["characters"]) character["start"][0] = character["start"][0].get<float>() + run * 1e-4f;
    course::MotorCourse motorCourse(moved);
    for (int step = 0; step < motorCourse.steps; ++step) {
      motorCourse.Step();
      if (step % 10 == 0) deepest = std::max(deepest, motorCourse.DeepestStaticPenetration());
    }
    beyond += motorCourse.Beyond(100.f);
    respawns += motorCourse.Respawns();
  }
  // Before the exact box and cylinder routines: about 10 of 50 beyond z = 100 and 101 respawns a
  // run (24 runs); Bullet's own controller gets 10 and 103 on the unmoved course.
  EXPECT_GE(beyond, 64);
  EXPECT_LE(respawns, 8 * 110);
  EXPECT_LE(deepest, 0.0015f);
}

}  // namespace
}  // namespace qv::test
