/*
 * Checks the scale tweens by sampling the target's x scale at chosen frames, and the callbacks by
 * recording the frame number at which they run. Frames are fixed at 60 per second, so each
 * duration becomes an exact frame count.
 */
#include "ui/UITween.h"

#include <vector>

#include "UiFixture.h"

namespace quorvix::testing {
namespace {

struct ScaleKey {
  int frame;  // 60 per second, counted from the tween's first frame
  float scale;
};

class UITweenTest : public UiFixture {
 protected:
  float Scale() const { return target.localScale().x; }

  // Made between frames, a tween moves from the next frame on.
  void ExpectKeys(std::initializer_list<ScaleKey> keys) {
    int frame = 0;
    for (const ScaleKey& key : keys) {
      // Key frames count from the start, not from the previous key, so only the difference is
      // stepped and the keys must be in rising order.
      Frames(key.frame - frame);
      frame = key.frame;
      EXPECT_NEAR(Scale(), key.scale, 0.01f) << "at frame " << key.frame;
    }
  }

  qv::Transform& target = world.CreateObject("Label").transform();
  std::vector<uint64_t> doneAt;
};

TEST_F(UITweenTest, PopupScalesThroughItsThreeSizesLinearly) {
  UITween::Popup(target);
  // Each of the three legs takes 9 frames: 1 to 1.2, down to 0.8, then back to 1. Frame 12 is a
  // third of the way down, 1.2 - 0.4 / 3 = 1.0667. Frame 40 shows that the end size holds.
  ExpectKeys({{3, 1.0667f}, {9, 1.2f}, {12, 1.0667f}, {18, 0.8f}, {21, 0.8667f}, {27, 1.f}, {40, 1.f}});
}

TEST_F(UITweenTest, FourArgumentPopUsesTheGivenSizes) {
  UITween::Popup(target, 1.5f, 0.5f, 2.f);
  ExpectKeys({{9, 1.5f}, {18, 0.5f}, {27, 2.f}});
}

TEST_F(UITweenTest, PopDownGrowsThenVanishesAndCallsBackAtTheEnd) {
  UITween::PopDownWithCallBack(target, [this] { doneAt.push_back(world.time().frameCount); });
  const uint64_t made = world.time().frameCount;
  ExpectKeys({{6, 1.2f}, {15, 0.6f}, {24, 0.f}});
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_EQ(doneAt[0] - made, 24u) << "0.4 s";
}

TEST_F(UITweenTest, PopUpWithCallBackRunsTheActionOnceWhenThePopEnds) {
  UITween::PopUpWithCallBack(target, [this] { doneAt.push_back(world.time().frameCount); });
  // One frame before the end: 0.8 + 0.2 * 8 / 9 = 0.9778, so the action must not have run yet.
  ExpectKeys({{26, 0.9778f}});
  EXPECT_TRUE(doneAt.empty());
  Frames(10);
  EXPECT_EQ(doneAt.size(), 1u);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(UITweenTest, BounceDownSettlesAtSevenTenths) {
  UITween::BounceDown(target);
  ExpectKeys({{6, 0.85f}, {12, 0.7f}, {30, 0.7f}});
}

TEST_F(UITweenTest, ACallbackDiesWithItsTarget) {
  UITween::PopUpWithCallBack(target, [this] { doneAt.push_back(world.time().frameCount); });
  // Lets the tween start before its target goes; the 60 frames below far outlast its 27.
  Step();
  world.Destroy(target.gameObject());
  Frames(60);
  EXPECT_TRUE(doneAt.empty());
}

}  // namespace
}  // namespace quorvix::testing
