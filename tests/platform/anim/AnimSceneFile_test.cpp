/*
 * Loads scene files from the test assets and checks that animators, curves and eases come out as
 * the files describe them. The fixture installs the asset resolvers and a scene source on the same
 * folder, then collects load errors as text. Load brings a scene in and steps one frame, after
 * which Get fetches a component by its object's name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/World.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/tween/Ease.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kAssets = QV_TEST_DIR "/fixtures/assets";

// A game component of the kind that holds a curve and an ease from its file.
class Bobber : public Component {
 public:
  AnimationCurve curve;
  Ease ease = Ease::Linear;
};
// Ties the names used in scene files to the members, so the loader can fill them in.
QV_COMPONENT(Bobber, fields.Add("curve", &Bobber::curve).Add("ease", &Bobber::ease));

class AnimSceneFiles : public ::testing::Test {
 protected:
  AnimSceneFiles() {
    // Must precede any load, because controller names in a scene are looked up through these
    // resolvers.
    InstallAssetResolvers(kAssets);
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<JsonSceneSource>(kAssets));
  }

  void Load(const std::string& scene) {
    world.scenes().LoadScene(scene);
    world.Step(0.02f);
  }

  template <typename T>
  T& Get(const std::string& object) {
    GameObject* found = world.Find(object);
    // Throwing fails the test with the object's name instead of dereferencing a null pointer.
    if (!found || !found->GetComponent<T>()) throw std::runtime_error("no component on " + object);
    return *found->GetComponent<T>();
  }

  World world;
  std::vector<std::string> errors;
};

TEST_F(AnimSceneFiles, AnAnimatorPlaysTheControllerItsFileNames) {
  Load("Animated");
  ASSERT_TRUE(errors.empty()) << errors.front();
  Animator& runner = Get<Animator>("Runner");
  ASSERT_NE(runner.controller(), nullptr);
  EXPECT_EQ(runner.controller()->name, "Runner");
  EXPECT_FLOAT_EQ(runner.speed, 1.5f);
  EXPECT_TRUE(runner.unscaledTime);
  EXPECT_TRUE(runner.GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Raising the parameter alone changes nothing yet; advancing the animator lets it leave Idle for
  // Run.
  runner.SetFloat("Speed", 1);
  runner.Advance(0.1f);
  EXPECT_TRUE(runner.GetCurrentAnimatorStateInfo().IsName("Run"));
}

TEST_F(AnimSceneFiles, AnimatorsNamingOneControllerShareIt) {
  Load("Animated");
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Compares pointers, so two equal copies of the controller would fail.
  EXPECT_EQ(Get<Animator>("Runner").controller(), Get<Animator>("Twin").controller());
}

TEST_F(AnimSceneFiles, AnUnknownControllerIsAnError) {
  Load("UnknownController");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("field \"controller\": no AnimatorController named \"Flyer\""));
}

TEST_F(AnimSceneFiles, CurvesAndEasesReadAsFilesWriteThem) {
  Load("Animated");
  ASSERT_TRUE(errors.empty()) << errors.front();
  Bobber& bob = Get<Bobber>("Bob");
  EXPECT_EQ(bob.ease, Ease::InOutBack);
  // The numbers are time, value, incoming tangent and outgoing tangent.
  EXPECT_THAT(bob.curve.keys, ElementsAre(Keyframe{0, 1, 0, 0}, Keyframe{2, 3, 0.5f, -1}));
}

}  // namespace
}  // namespace qv
