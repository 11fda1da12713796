/*
 * Drives an Animator through a small state machine parsed from JSON and checks the states,
 * parameters and hook calls that come out. The fixture builds a world holding one animator,
 * attaches the controller in SetUp and then advances the world in steps of 0.1 s. Tests set
 * parameters first and step afterwards, since the state is read back after a step. The last test
 * needs no world: it feeds a bad document straight to the parser.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace qv {
namespace {

// Shared by the Marker hooks and the tests, so SetUp has to empty it or calls from an earlier test
// in the same process would be counted.
std::vector<std::string> hookCalls;

class Marker : public StateHook {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { hookCalls.push_back("enter " + state.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& state) override { hookCalls.push_back("exit " + state.name); }
};

std::shared_ptr<AnimatorController> ScreenController() {
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Screen",
    "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"},
                   {"name": "animation", "type": "int"}],
    "states": [{"name": "Idle", "length": 1, "loop": true},
               {"name": "Show", "length": 0.5, "hooks": ["Marker"]},
               {"name": "Shown", "length": 1, "loop": true},
               {"name": "Dance", "length": 2, "loop": true, "tag": "emote"}],
    "transitions": [{"from": "Idle", "to": "Show", "conditions": [{"parameter": "Show"}]},
                    {"from": "Show", "to": "Shown", "exitTime": 1},
                    {"to": "Dance", "conditions": [{"parameter": "animation", "mode": "equals", "threshold": 5}]}]
  })"));
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hookCalls.clear();
    // The JSON refers to this hook by the string "Marker", so the name is registered before the
    // controller is parsed and attached.
    StateHook::Register("Marker", [] { return std::make_unique<Marker>(); });
    animator.SetController(ScreenController());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(0.1f);
  }
  World world;
  // Initialised from world, so it must stay declared after it: members are constructed in
  // declaration order.
  Animator& animator = world.CreateObject("Screen").AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggersExitTimesAndHooks) {
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
  animator.SetTrigger("Show");
  Run(1);
  AnimatorStateInfo show = animator.GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(show.IsName("Show"));
  EXPECT_FLOAT_EQ(show.length, 0.5f);
  EXPECT_FALSE(animator.GetBool("Show"));  // a trigger is spent by the transition that took it
  // The step that took the transition left Show at time zero, so four more steps give 0.4 s of a
  // 0.5 s state, which is 0.8. The fifth reaches 1, the exit time, and moves on to Shown.
  Run(4);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.8f, 1e-4f);
  Run(1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Shown"));
  // Show is the one state that lists the hook, so leaving Idle and entering Shown add nothing
  // here.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"enter Show", "exit Show"}));
}

TEST_F(AnimatorTest, ParametersByNameAndIdentifierAndAnyStateTransitions) {
  const int id = Animator::StringToHash("animation");
  // Set through the hash and read back through the name, so both must lead to the same parameter.
  // The value 5 meets the transition that has no "from", which is therefore open from Idle.
  animator.SetInteger(id, 5);
  EXPECT_EQ(animator.GetInteger("animation"), 5);
  Run(1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsTag("emote"));
  animator.SetBool("NotAParameter", true);  // unknown names change nothing
  EXPECT_FALSE(animator.GetBool("NotAParameter"));
}

TEST_F(AnimatorTest, TimeScaleStopsGameTimeAnimatorsOnly) {
  Animator& realTime = world.CreateObject("Paused screen").AddComponent<Animator>();
  realTime.SetController(ScreenController());
  realTime.unscaledTime = true;
  Time::SetTimeScale(0);
  Run(5);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.f, 1e-6f);
  // Five steps of 0.1 s over the 1 s Idle state give 0.5 on unscaled time, while the scaled
  // animator stays at 0.
  EXPECT_NEAR(realTime.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST(AnimatorControllerTest, RejectsTransitionsToUnknownStates) {
  auto document = nlohmann::json::parse(R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})");
  EXPECT_THROW(AnimatorController::FromJson(document), std::runtime_error);
}

}  // namespace
}  // namespace qv
