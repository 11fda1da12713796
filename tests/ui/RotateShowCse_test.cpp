/*
 * Swipes across a character turntable by touch and mouse, and checks the spin this gives it, how
 * the spin fades and which animation is played. Touch and Swipe feed an input event and step one
 * frame for each, so the results can be worked out frame by frame. The spin is held in accel, in
 * degrees per second, with one swiped pixel adding one degree per second in the opposite
 * direction. The animation tests add an animator and a skin whose model type decides how ids are
 * mapped.
 */
#include "ui/RotateShowCse.h"

#include <cmath>

#include "UiFixture.h"
#include "platform/anim/Animator.h"
#include "profile/SkinManager.h"

namespace quorvix::testing {
namespace {

// The player's skin without the catalogue behind it.
class BareSkinManager : public SkinManager {
 protected:
  void Initial() override {}
};

class RotateShowCseTest : public UiFixture {
 protected:
  RotateShowCse& CreateTurntable() {
    qv::World::ConstructionScope scope(world);
    RotateShowCse& turntable = world.CreateObject("Character").AddComponent<RotateShowCse>();
    turntable.isAutoSetSkin = false;
    return turntable;
  }

  // The event to feed is passed as a member function pointer, so begin, move and end share this
  // helper. It always uses finger 3, which makes successive calls one continuous touch.
  void Touch(void (qv::InputState::*feed)(int, qv::Vec2), float x) {
    (qv::Input::state().*feed)(3, {x, 400});
    Step();
  }
  // Leaves the finger down; tests that need a release send EndTouch themselves.
  void Swipe(float fromX, float toX) {
    Touch(&qv::InputState::BeginTouch, fromX);
    Touch(&qv::InputState::MoveTouch, toX);
  }
  float Yaw(const RotateShowCse& turntable) const { return turntable.transform().localEulerAngles().y; }
};

TEST_F(RotateShowCseTest, SwipesWithinTheThresholdDoNothing) {
  RotateShowCse& turntable = CreateTurntable();
  Swipe(500, 515);
  EXPECT_EQ(turntable.accel, 0);
  // The distance is still measured from 500, as the earlier move was too short to reset the start.
  // The threshold itself does not count as a swipe.
  Touch(&qv::InputState::MoveTouch, 520);  // 20 pixels from the start: still not beyond
  EXPECT_EQ(turntable.accel, 0);
}

TEST_F(RotateShowCseTest, ARightwardSwipeBeyondTheThresholdSpinsTheOtherWay) {
  RotateShowCse& turntable = CreateTurntable();
  Swipe(500, 525);
  EXPECT_FLOAT_EQ(turntable.accel, -25);
  EXPECT_EQ(turntable.fingerUpPos.x, 525) << "the next swipe is measured from here";
  Touch(&qv::InputState::MoveTouch, 490);  // 35 pixels back to the left
  // The old spin decays before the new swipe is added: -25 + 0.17 + 35 is about 10.17.
  EXPECT_NEAR(turntable.accel, -25 + kFrame * 25 * 0.4f + 35, 1e-4);
}

TEST_F(RotateShowCseTest, SpinIsClampedToAThousandDegreesPerSecond) {
  RotateShowCse& turntable = CreateTurntable();
  Swipe(0, 1500);
  // 1500 pixels would give -1500, so the limit holds for negative spin too.
  EXPECT_FLOAT_EQ(turntable.accel, -1000);
}

TEST_F(RotateShowCseTest, SpinTurnsTheCharacterAndDecaysUntilItStops) {
  RotateShowCse& turntable = CreateTurntable();
  turntable.accel = 100;
  Step();
  EXPECT_NEAR(Yaw(turntable), 100 * kFrame, 1e-3);
  // The frame turns by the full 100 / 60 degrees first, then loses 40 % per second: 100 - 0.67 =
  // 99.33.
  EXPECT_FLOAT_EQ(turntable.accel, 100 - kFrame * 100 * 0.4f);
  float accel = turntable.accel;
  int frames = 1;
  // The frame limit keeps the loop finite if the spin never reaches 0.
  while (turntable.accel != 0 && frames < 2000) {
    Step();
    ++frames;
    if (turntable.accel != 0) {
      // Skipped for the final drop to 0, so accel keeps the last speed before the stop.
      EXPECT_LT(turntable.accel, accel);
      accel = turntable.accel;
    }
  }
  EXPECT_LE(accel, 1.f + 1e-3f) << "stops only once it has slowed to a degree per second";
  // 100 · e^(-0.4 t) reaches 1 near t = 11.5 s
  EXPECT_NEAR(frames * kFrame, std::log(100.f) / 0.4f, 0.1);
}

TEST_F(RotateShowCseTest, RestrictedToHitsOnlyTheReleaseCountsWhenNothingWasHit) {
  RotateShowCse& turntable = CreateTurntable();
  turntable.isTriggerByCollider = true;
  Swipe(500, 560);
  // With no hit the drag itself is ignored, and the 60 pixels count only once the finger lifts.
  EXPECT_EQ(turntable.accel, 0);
  Touch(&qv::InputState::EndTouch, 560);
  EXPECT_FLOAT_EQ(turntable.accel, -60);
  EXPECT_FALSE(turntable.isStartRotate);
}

TEST_F(RotateShowCseTest, SwipesDeferredToReleaseWaitForTheFingerToLift) {
  RotateShowCse& turntable = CreateTurntable();
  turntable.detectSwipeOnlyAfterRelease = true;
  // A leftward swipe of 60 pixels, hence a positive spin after the release.
  Swipe(500, 440);
  EXPECT_EQ(turntable.accel, 0);
  Touch(&qv::InputState::EndTouch, 440);
  EXPECT_FLOAT_EQ(turntable.accel, 60);
}

TEST_F(RotateShowCseTest, MouseDragsSpinItOnTheDesktop) {
  RotateShowCse& turntable = CreateTurntable();
  MouseDown({300, 300});
  qv::Input::state().MoveMouse({340, 300});
  Step();
  EXPECT_FLOAT_EQ(turntable.accel, -40);
}

class TurntableAnimation : public RotateShowCseTest {
 protected:
  TurntableAnimation() {
    skins = &world.CreateObject("SkinManager").AddComponent<BareSkinManager>();
    auto controller = std::make_shared<qv::AnimatorController>();
    controller->parameters.push_back({"animation", qv::AnimatorParameterType::Int, 0});
    controller->states.emplace_back();
    controller->states.back().name = "Idle";
    // Stays open past CreateTurntable, which has a scope of its own, until the animator is
    // attached and assigned.
    qv::World::ConstructionScope scope(world);
    turntable = &CreateTurntable();
    animator = &turntable->gameObject().AddComponent<qv::Animator>();
    animator->SetController(controller);
    turntable->anim = animator;
  }
  int Animation() const { return animator->GetInteger("animation"); }

  SkinManager* skins = nullptr;
  RotateShowCse* turntable = nullptr;
  qv::Animator* animator = nullptr;
};

TEST_F(TurntableAnimation, DinoAndBirdPlayTheIdAsGiven) {
  for (int id : {2, 3, 12, 7}) {
    turntable->SetAnimation(id);
    EXPECT_EQ(Animation(), id);
  }
}

TEST_F(TurntableAnimation, DragonMapsTheIdsToItsOwnClips) {
  skins->GetPlayerSkin()->characterModelType = CharacterModelType::Dragon;
  // Only 2 and 12 have their own dragon clips here; the other ids tried all end at 17.
  const std::pair<int, int> mapping[] = {{2, 5}, {12, 16}, {3, 17}, {0, 17}, {5, 17}};
  for (auto [given, played] : mapping) {
    turntable->SetAnimation(given);
    EXPECT_EQ(Animation(), played) << "id " << given;
  }
}

TEST_F(TurntableAnimation, PlaysTheDefaultAnimationWhenShownIfAsked) {
  turntable->isAutoSetAnim = true;
  // The object is already active, so it has to be hidden first for showing it to count.
  turntable->gameObject().SetActive(false);
  turntable->gameObject().SetActive(true);
  EXPECT_EQ(Animation(), 3);
}

}  // namespace
}  // namespace quorvix::testing
