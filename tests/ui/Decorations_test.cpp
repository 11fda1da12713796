/*
 * Runs the small decorative components frame by frame and checks the colour, angle, position or
 * scale they produce. Each test adds one component to a new object and steps the world, then
 * compares either the final value or the lowest and highest values seen on the way. The extremes
 * matter for the periodic motions, whose end point alone would look like no motion at all.
 */
#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "ui/Bobbing.h"
#include "ui/GlareSpin.h"
#include "ui/Rotator.h"
#include "ui/TwinkleImages.h"

namespace quorvix::testing {
namespace {

class DecorationsTest : public UiFixture {};

// Checks the range of the first frame, then follows every star for 240 more frames to find how far
// its alpha travels.
TEST_F(DecorationsTest, TwinklingImagesStartDimAndBreatheUpToTheirBrightAlpha) {
  qv::GameObject& tree = world.CreateObject("Stars", &canvas.transform());
  std::vector<qv::Image*> stars;
  for (int index = 0; index < 12; ++index) {
    stars.push_back(Element("Star", tree.transform(), {10.f * index, 0}, {8, 8}).GetComponent<qv::Image>());
  }
  tree.AddComponent<TwinkleImages>();
  Step();
  std::vector<float> lowest, highest;
  for (const qv::Image* star : stars) {
    EXPECT_GE(star->color.a, 0.1f);
    EXPECT_LE(star->color.a, 0.7f);
    // Both extremes start from the first frame's alpha, so that frame counts in the range too.
    lowest.push_back(star->color.a);
    highest.push_back(star->color.a);
  }
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    for (size_t index = 0; index < stars.size(); ++index) {
      lowest[index] = std::min(lowest[index], stars[index]->color.a);
      highest[index] = std::max(highest[index], stars[index]->color.a);
    }
  }
  for (size_t index = 0; index < stars.size(); ++index) {
    EXPECT_GE(highest[index], 0.84f) << "star " << index << " reached its bright alpha";
    EXPECT_LE(highest[index], 1.f);
    // The small margin allows for float rounding at the dim end.
    EXPECT_GE(lowest[index], 0.1f - 1e-4f);
  }
  EXPECT_NE(highest[0], highest[1]) << "each star has its own pace and brightness";
}

TEST_F(DecorationsTest, GlareSpinsTwentyDegreesASecondAboutItsForwardAxis) {
  GlareSpin& glare = world.CreateObject("Glare").AddComponent<GlareSpin>();
  Frames(60);
  const qv::Vec3 angles = glare.transform().localEulerAngles();
  EXPECT_NEAR(angles.z, 20, 0.01);
  EXPECT_NEAR(angles.x, 0, 0.01);
  EXPECT_NEAR(angles.y, 0, 0.01);
}

// Ten frames of 0.1 s hold 50 physics steps, and 2 degrees a step gives 100. Turning once a frame
// would give only 20.
TEST_F(DecorationsTest, RotatorStepsWithPhysicsNotWithFrames) {
  Rotator& rotator = world.CreateObject("Fan").AddComponent<Rotator>();
  rotator.rotation = {0, 2, 0};
  for (int frame = 0; frame < 10; ++frame) world.Step(0.1f);  // one second: 50 physics steps
  EXPECT_NEAR(rotator.transform().localEulerAngles().y, 100, 0.01);
}

// A height of 0.5 about the start at y = 1 gives a range of 0.5 to 1.5. Both extremes are seeded
// with 1, the starting height.
TEST_F(DecorationsTest, BobbingFloatsAboutItsStartAndComesBack) {
  qv::GameObject& balloon = world.CreateObject("Balloon");
  balloon.transform().SetLocalPosition({2, 1, 5});
  Bobbing& bobbing = balloon.AddComponent<Bobbing>();
  bobbing.height = 0.5f;
  bobbing.period = 2;
  float lowest = 1, highest = 1;
  for (int frame = 0; frame < 120; ++frame) {  // one period at 60 frames a second
    world.Step(1.f / 60);
    lowest = std::min(lowest, balloon.transform().localPosition().y);
    highest = std::max(highest, balloon.transform().localPosition().y);
    EXPECT_FLOAT_EQ(balloon.transform().localPosition().x, 2);
  }
  EXPECT_NEAR(highest, 1.5f, 0.01f);
  EXPECT_NEAR(lowest, 0.5f, 0.01f);
}

// A figure on show breathes on its feet: it grows taller and slimmer and back, and stays where it
// stands, so the matchmaking screen's tween still moves it.
TEST_F(DecorationsTest, ABreathingFigureStretchesInPlace) {
  qv::GameObject& figure = world.CreateObject("Figure");
  Bobbing& bobbing = figure.AddComponent<Bobbing>();
  // With height 0 only the stretch acts: 0.04 takes the y scale between 0.96 and 1.04.
  bobbing.height = 0;
  bobbing.stretch = 0.04f;
  bobbing.period = 2;
  float shortest = 1, tallest = 1;
  for (int frame = 0; frame < 120; ++frame) {
    world.Step(1.f / 60);
    // Moves the figure after each step, as an outside tween would. The last value is -0.01 * 119 =
    // -1.19, and the extra step at the end must leave it there.
    figure.transform().SetLocalPosition({0, -0.01f * frame, 0});
    const qv::Vec3 scale = figure.transform().localScale();
    shortest = std::min(shortest, scale.y);
    tallest = std::max(tallest, scale.y);
    // Width and depth make up for the height: at y = 1.04 each is near 0.98, which keeps the
    // product near 1.
    EXPECT_NEAR(scale.x * scale.y * scale.z, 1, 0.01f) << "about as much of it";
  }
  EXPECT_NEAR(tallest, 1.04f, 0.002f);
  EXPECT_NEAR(shortest, 0.96f, 0.002f);
  world.Step(1.f / 60);
  EXPECT_FLOAT_EQ(figure.transform().localPosition().y, -1.19f) << "where it was put";
}

}  // namespace
}  // namespace quorvix::testing
