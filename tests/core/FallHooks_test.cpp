/*
 * Runs a small animator graph to check that two state hooks keep the Startfall bool up for the
 * whole fall: raised on entering Falling, still up during Landing, and lowered on leaving Landing.
 * The graph names its hooks as strings, so both hook types have to be registered before it can use
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/FinishFall.h"
#include "core/StartFall.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/World.h"

namespace quorvix {
namespace {

// Falling raises "Startfall"; leaving the landing state lowers it again.
std::shared_ptr<qv::AnimatorController> FallController() {
  return qv::AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Fall",
    "parameters": [{"name": "Startfall", "type": "bool"}, {"name": "Fall", "type": "trigger"},
                   {"name": "Land", "type": "trigger"}],
    "states": [{"name": "Run", "length": 1, "loop": true},
               {"name": "Falling", "length": 1, "loop": true, "hooks": ["StartFall"]},
               {"name": "Landing", "length": 0.5, "hooks": ["FinishFall"]}],
    "transitions": [{"from": "Run", "to": "Falling", "conditions": [{"parameter": "Fall"}]},
                    {"from": "Falling", "to": "Landing", "conditions": [{"parameter": "Land"}]},
                    {"from": "Landing", "to": "Run", "exitTime": 1}]
  })"));
}

// Using the hook types links their files, and with them the registrations (the app links core whole).
[[maybe_unused]] const StartFall linkStartFall;
[[maybe_unused]] const FinishFall linkFinishFall;

TEST(FallHooksTest, StartfallIsRaisedOnEnteringAndLoweredOnLeaving) {
  // Stops here if the registration was not linked in, since the flag checks below would then fail
  // without showing the cause.
  ASSERT_NE(qv::StateHook::Create("StartFall"), nullptr);
  qv::World world;
  auto& animator = world.CreateObject("Character").AddComponent<qv::Animator>();
  animator.SetController(FallController());
  animator.SetTrigger("Fall");
  world.Step(0.1f);
  EXPECT_TRUE(animator.GetBool("Startfall"));
  animator.SetTrigger("Land");
  world.Step(0.1f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Landing"));
  EXPECT_TRUE(animator.GetBool("Startfall"));
  // Landing has no condition, only an exit time of one full pass of 0.5 s. Six steps of 0.1 s
  // outlast it, so the graph is back in Run and the exit hook has run.
  for (int i = 0; i < 6; ++i) world.Step(0.1f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Run"));
  EXPECT_FALSE(animator.GetBool("Startfall"));
}

}  // namespace
}  // namespace quorvix
