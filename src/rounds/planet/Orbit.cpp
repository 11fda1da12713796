/*
 * Turns the planet, aims each listed character's gravity at its centre and shrinks it during play.
 * Start registers this object with the mover, which then asks UpdateMovement for the next pose,
 * while Update handles the scale frame by frame. Bots join the pull once the pooler reports them
 * all spawned.
 */
#include "rounds/planet/Orbit.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "rounds/planet/PlanetManager.h"

namespace quorvix {

QV_COMPONENT(Orbit, fields.Add("planetManager", &Orbit::planetManager)
                        .Add("PlanetMover", &Orbit::PlanetMover)
                        .Add("GravityStrength", &Orbit::GravityStrength)
                        .Add("OrbitAxis", &Orbit::OrbitAxis)
                        .Add("OrbitSpeed", &Orbit::OrbitSpeed)
                        .Add("playerController", &Orbit::playerController)
                        .Add("pooler", &Orbit::pooler));

void Orbit::Start() {
  if (!PlanetMover) PlanetMover = GetComponent<qv::PhysicsMover>();
  if (!pooler) pooler = Pooler::Instance();
  if (!playerController) playerController = world().FindObjectOfType<CharacterController>(true);
  if (!PlanetMover) return;
  // Seeded before the controller is registered, so the first step turns on from the pose the mover
  // already has.
  lastRotation = PlanetMover->rotation();
  PlanetMover->SetController(this);
  StartRoutine(ListBotsOnceSpawned());
}

qv::Routine Orbit::ListBotsOnceSpawned() {
  while (!pooler || !pooler->isSpawnAllEnemy) co_await qv::NextFrame();
  characterControllersOnPlanet.clear();
  for (PlanetAIController* controller : world().FindObjectsOfType<PlanetAIController>()) {
    characterControllersOnPlanet.emplace_back(controller);
  }
}

void Orbit::UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) {
  // Each step adds to the last goal: 10 degrees per second over 0.02 s is 0.2 degrees.
  goalRotation = qv::Euler(OrbitAxis * OrbitSpeed * deltaTime) * lastRotation;
  lastRotation = goalRotation;
  if (playerController) Pull(playerController->Motor.Get(), playerController->motion, goalPosition);
  for (const qv::Ref<PlanetAIController>& controller : characterControllersOnPlanet) {
    if (controller) Pull(controller->Motor.Get(), controller->motion, goalPosition);
  }
}

void Orbit::Pull(qv::MotorDriver* motor, MotionSettings& motion, qv::Vec3 centre) const {
  if (!motor || !motor->isActiveAndEnabled()) return;
  // Normalising makes the pull equally strong at any height; only its direction depends on where
  // the character stands.
  motion.Gravity = qv::Normalized(centre - motor->TransientPosition()) * GravityStrength;
  motor->SetUpCentre(centre);
}

void Orbit::Update() {
  if (!planetManager || !planetManager->isPlayingGame) return;
  const float scale = transform().localScale().x;
  if (scale <= kSmallestScale) return;
  // From 38 down to 15 at a third per second takes 69 s. The clamp stops a long frame from
  // overshooting the smallest scale.
  transform().SetLocalScale(qv::Vec3(std::max(scale - kShrinkPerSecond * qv::Time::DeltaTime(), kSmallestScale)));
  if (auto* collider = GetComponent<qv::Collider>()) collider->Resize();
}

}  // namespace quorvix
