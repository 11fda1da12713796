/*
 * Gives each test its own world and the parts to assemble in it. SetUp seeds the random numbers,
 * prepares physics, adds the roster and clears the start flag; the test then places boxes and
 * markers, adds the registry over them, adds characters and steps time. On an update, the test
 * brain reads position and destination from its controller, asks for another destination when
 * close, and hands back one set of inputs. The destinations come from the strategy component
 * placed on the same object as the registry.
 */
#pragma once
// Small courses built in code for the character scenarios: boxes for ground, walls and obstacles,
// the destination registry with a follow-the-line strategy, and bots whose brain heads for the
// controller's current destination.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/BaseAI.h"
#include "characters/BaseAIController.h"
#include "characters/CharacterBuilder.h"
#include "characters/destination/DestinationManager.h"
#include "characters/destination/IDestinationGetter.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix::test {

constexpr float kFrame = 1.f / 60.f;

// Each destination in turn, staying on the last.
class NextInLine : public IDestinationGetter {
 public:
  qv::Vec3 GetDestination(int& index, qv::Vec3, std::vector<Destination>& destinations, float) override {
    // Moves on before reading, so with three destinations an index of 0 yields 1, then 2, then
    // stays at 2. An index of -1 yields the first. With an empty list nothing advances and at()
    // throws.
    if (index + 1 < static_cast<int>(destinations.size())) ++index;
    return destinations.at(index).GetMeshRenderer()->transform().position();
  }
};

class TestBotController : public BaseAIController {
 public:
  bool ReadyToJump() override { return true; }
};

// Heads for the controller's destination, looking where it goes; jumps once when told.
class TestBrain : public BaseAI {
 public:
  bool jumpNow = false;

 protected:
  void Start() override {
    BaseAI::Start();
    controller = gameObject().GetComponentInChildren<TestBotController>();
  }
  void OnEnable() override { BaseAI::OnEnable(); }
  void Update() override {
    if (!controller) return;
    qv::Vec3 toTarget = controller->GetCurrentDestination() - controller->GetCurrentPosition();
    // Height is dropped so that a marker above or below the bot neither tilts the move vector nor
    // keeps the bot from counting as close.
    toTarget.y = 0;
    // The vector was taken before this call, so this frame's inputs still point at the old
    // destination and the new one steers from the next update.
    if (qv::Magnitude(toTarget) < 1.f) controller->GetNewDestination();
    AICharacterInputs inputs;
    inputs.MoveVector = qv::Normalized(toTarget);
    inputs.LookVector = qv::Normalized(toTarget);
    inputs.StartJump = jumpNow;
    // Cleared once copied into the inputs, so setting the flag asks for a jump in a single update.
    // While there is no controller the early return leaves the flag set.
    jumpNow = false;
    controller->SetInputs(inputs);
  }

 private:
  qv::Ref<TestBotController> controller;
};

// The roster without its creation work: fifty plain entries.
class TestRoster : public PlayerDataManager {
 protected:
  void Initial() override {
    for (int i = 0; i < kRosterSize; ++i) DinoList.emplace_back(nullptr, true, i, "Bot");
  }
};

inline std::shared_ptr<const qv::AnimatorController> CharacterAnimatorController() {
  std::ifstream file(std::string(QV_SOURCE_DIR) + "/assets/animators/Character.json");
  return qv::AnimatorController::FromJson(nlohmann::json::parse(file));
}

class Course : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed, so that random choices drawn from this generator start from the same state in
    // each test.
    qv::Random::InitState(1234);
    qv::PhysicsSystem::Of(world);
    world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    gameManager = GameManager::Instance();
    // Characters hold still while this flag is set, so courses start with it cleared; a test of
    // the waiting phase sets it again.
    gameManager->waitingForStart = false;
  }

  qv::GameObject& AddBox(const char* name, qv::Vec3 position, qv::Vec3 size, const char* tag = "Ground",
                         qv::Transform* parent = nullptr) {
    // The scope stays open until the function returns, so tag, position and collider size are all
    // set before it closes. Keep further set-up of the object inside it.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject(name, parent);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.AddComponent<qv::BoxCollider>().size = size;
    return object;
  }

  qv::GameObject& AddMarker(const char* name, qv::Vec3 position, const char* tag) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.AddComponent<qv::MeshRenderer>();
    return object;
  }

  // The registry over the markers already placed; the map decides race or survival rules.
  DestinationManager& AddRegistry(Map map = Map::Race1) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    object.AddComponent<NextInLine>();
    auto& registry = object.AddComponent<DestinationManager>();
    // Set while the construction scope is still open, along with the strategy added above, so the
    // registry has both by the time the scope closes.
    registry.currentMap = map;
    return registry;
  }

  TestBotController& AddBot(qv::Vec3 position, qv::Quat rotation = qv::kIdentity) {
    auto& bot = CharacterBuilder::BuildBot<TestBotController, TestBrain>(world, CharacterAnimatorController());
    bot.SetStartPosition(position);
    bot.SetStartRotation(rotation);
    return bot;
  }

  void RunFor(float seconds) {
    // Steps whole frames and so rounds up: 0.02 s takes two steps of 1/60 s. Zero or less takes
    // none. Input is not published here, so key presses need the frame helpers of the player
    // fixture.
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
  }

  qv::World world;
  GameManager* gameManager = nullptr;
};

}  // namespace quorvix::test
