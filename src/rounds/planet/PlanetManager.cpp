/*
 * Schedules the meteor waves and works out where characters should run to avoid them. Timeline
 * calls StartWave, which sets the wave's difficulty and queues delayed SpawnMeteor calls; each of
 * those pairs a meteor with a target ring. The rings spawned from the pool are the shared record
 * of danger: Threat reads them for both GetNewDestination and SafeSpot. Directions are mostly
 * taken from the world origin, so the planet is expected to be centred there.
 */
#include "rounds/planet/PlanetManager.h"

#include <cmath>
#include <limits>

#include "characters/CharacterController.h"
#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "profile/ToolUtils.h"
#include "rounds/planet/Meteor.h"
#include "rounds/planet/MeteorTarget.h"
#include "rounds/planet/Orbit.h"

namespace quorvix {

QV_COMPONENT(PlanetManager, fields.Add("pooler", &PlanetManager::pooler)
                                .Add("playerControllerTransform", &PlanetManager::playerControllerTransform)
                                .Add("meteorTemplate", &PlanetManager::meteorTemplate)
                                .Add("meteorTargetTemplate", &PlanetManager::meteorTargetTemplate)
                                .Add("orbit", &PlanetManager::orbit)
                                .Add("psPlayerDeadTemplate", &PlanetManager::psPlayerDeadTemplate)
                                .Add("radiusSpawnMeteor", &PlanetManager::radiusSpawnMeteor)
                                .Add("distanceDetectMeteor", &PlanetManager::distanceDetectMeteor));

void PlanetManager::Start() {
  if (!pooler) pooler = Pooler::Instance();
  if (!playerControllerTransform) {
    if (auto* player = world().FindObjectOfType<CharacterController>(true)) playerControllerTransform = &player->transform();
  }
  StartRoutine(Timeline());
}

qv::Routine PlanetManager::Timeline() {
  co_await qv::WaitSeconds(kFirstWaveDelay);
  // Orbit checks this flag before shrinking, so the planet keeps its size until the first wave.
  isPlayingGame = true;
  for (int wave = 0;; ++wave) {
    StartWave(wave);
    co_await qv::WaitSeconds(kWaveSeconds);
  }
}

void PlanetManager::StartWave(int waveId) {
  // Wave 10 gives a detection distance of 7 and a speed of 25. From wave 28 the distance is
  // negative, and Threat then notices no ring.
  distanceDetectMeteor = kDetectDistance - kDetectDistancePerWave * static_cast<float>(waveId);
  meteorSpeed = kMeteorSpeed + kMeteorSpeedPerWave * static_cast<float>(waveId);
  // Wave 5 queues 25 meteors, their starts spread over the whole 10 s of the wave.
  for (int k = 0; k < waveId + kSkyMeteors; ++k) {
    ToolUtils::DelayFunction(
        *this, [this] { SpawnMeteor(GetRandomSpawnPositionInSphere(radiusSpawnMeteor)); },
        qv::Random::Range(0.f, kSkyMeteorSpread));
  }
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // Once the player is out, later waves bring no aimed meteors; those already queued still come.
  if (!roster || !roster->DinoList.at(PlayerDataManager::kPlayerIndex).Alive) return;
  for (float at : kAimedMeteorTimes) {
    // The position is worked out when the delay ends, so the meteor leads the victim from where it
    // is then.
    ToolUtils::DelayFunction(
        *this, [this] { SpawnMeteor(GetRandomSpawnPosBeforePlayer()); }, at + qv::Random::Range(0.8f, 1.2f));
  }
}

void PlanetManager::SpawnMeteor(qv::Vec3 position) {
  if (!meteorTemplate || !meteorTargetTemplate) return;
  qv::ObjectPool& pool = qv::ObjectPool::Get();
  qv::GameObject& meteor = pool.Spawn(*meteorTemplate, &transform());
  qv::GameObject& target = pool.Spawn(*meteorTargetTemplate, &transform());
  meteor.transform().SetPosition(position);
  Meteor* flight = meteor.GetComponent<Meteor>();
  MeteorTarget* ring = target.GetComponent<MeteorTarget>();
  if (!flight || !ring) return;
  flight->Initial(*this, orbit ? &orbit->transform() : nullptr, meteorSpeed, *ring);
  meteor.SetActive(true);
}

// Builds a point from two whole-degree angles, b measured from the z axis and a around it: a = 0
// and b = 90 give (r, 0, 0). Evenly drawn angles put the points closer together near the z axis.
qv::Vec3 PlanetManager::GetRandomSpawnPositionInSphere(float r) {
  const float a = static_cast<float>(qv::Random::Range(0, 360)) * qv::kDegToRad;
  const float b = static_cast<float>(qv::Random::Range(0, 360)) * qv::kDegToRad;
  return {std::sin(b) * std::cos(a) * r, std::sin(b) * std::sin(a) * r, std::cos(b) * r};
}

const qv::Transform* PlanetManager::GetRandomPlayerControllerAlive() const {
  const std::vector<qv::GameObject*> alive = pooler ? pooler->GetAllAlivePlayer() : std::vector<qv::GameObject*>{};
  // Six of the ten values, 0 to 5, pick a random living character; the other four, or an empty
  // list, fall back to the player's transform.
  if (!alive.empty() && qv::Random::Range(0, 10) <= 5) {
    const qv::Transform& character = alive[qv::Random::Range(0, static_cast<int>(alive.size()))]->transform();
    return character.childCount() > 0 ? &character.GetChild(0) : &character;
  }
  return playerControllerTransform.Get();
}

qv::Vec3 PlanetManager::GetRandomSpawnPosBeforePlayer() const {
  const qv::Transform* victim = GetRandomPlayerControllerAlive();
  if (!victim) return GetRandomSpawnPositionInSphere(radiusSpawnMeteor);
  const qv::Vec3 ahead = victim->position() + qv::Normalized(victim->forward()) * qv::Random::Range(0.f, kAimedLead);
  // Pushes the point out along its own radius, so a fall to the centre passes through it: (0, 19,
  // 3) becomes about (0, 59.3, 9.4) at radius 60.
  return qv::Normalized(ahead) * radiusSpawnMeteor;
}

std::vector<qv::GameObject*> PlanetManager::SpawnedTargets() const {
  if (!meteorTargetTemplate) return {};
  return qv::ObjectPool::Get().Spawned(*meteorTargetTemplate);
}

// Finds the two nearest rings in one pass. With distances 8, 5 and 6, the 5 moves the 8 to second
// place and the 6 then replaces it.
std::optional<qv::Vec3> PlanetManager::Threat(qv::Vec3 position) const {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  float nearestDistance = kNone;
  float secondDistance = kNone;
  qv::Vec3 nearest{0};
  qv::Vec3 second{0};
  for (const qv::GameObject* target : SpawnedTargets()) {
    const qv::Vec3 ring = target->transform().position();
    const float distance = qv::Distance(ring, position);
    if (distance >= distanceDetectMeteor) continue;
    if (distance < nearestDistance) {
      // The old nearest must be moved down before it is overwritten, or the second ring would be
      // lost.
      second = nearest;
      secondDistance = nearestDistance;
      nearest = ring;
      nearestDistance = distance;
    } else if (distance < secondDistance) {
      second = ring;
      secondDistance = distance;
    }
  }
  if (nearestDistance == kNone) return std::nullopt;
  qv::Vec3 threat = nearest - position;
  // The offsets keep their lengths, so a ring 6 units off weighs twice as much as one 3 units off.
  if (secondDistance != kNone) threat += second - position;
  return threat;
}

qv::Vec3 PlanetManager::GetNewDestination(const qv::Transform& playerTransform) const {
  const qv::Vec3 position = playerTransform.position();
  // For a bot at (0, 19, 0) and a ring at (3, 18, 0), the threat is (3, -1, 0) and the destination
  // about (-4.5, 29.7, 0): on the far side, above the surface.
  if (std::optional<qv::Vec3> threat = Threat(position)) return qv::Normalized(position - *threat) * kFleeRadius;
  // Half the scale serves as the radius, 19 at scale 38.
  return GetRandomSpawnPositionInSphere(0.5f * PlanetScale());
}

std::optional<qv::Vec3> PlanetManager::SafeSpot(qv::Vec3 from) const {
  const std::optional<qv::Vec3> threat = Threat(from);
  if (!threat) return std::nullopt;
  const qv::Vec3 up = qv::Normalized(from - (orbit ? orbit->transform().position() : qv::Vec3(0)));
  qv::Vec3 away = qv::ProjectOnPlane(-*threat, up);
  // With the ring straight below, nothing is left after the projection, so some direction along
  // the ground is taken. The test on up.z avoids an axis nearly parallel to up, which would vanish
  // as well.
  if (qv::SqrMagnitude(away) < 1e-4f) away = qv::ProjectOnPlane(std::abs(up.z) < 0.9f ? qv::axis::forward : qv::axis::right, up);
  return from + qv::Normalized(away) * kSafeStride;
}

float PlanetManager::PlanetScale() const { return orbit ? orbit->transform().localScale().x : 0; }

void PlanetManager::PlayPsPlayerDead(qv::Vec3 pos) {
  if (!psPlayerDeadTemplate) return;
  qv::ObjectPool& pool = qv::ObjectPool::Get();
  qv::GameObject& effect = pool.Spawn(*psPlayerDeadTemplate, &transform());
  // Stands the effect upright on the surface, its up axis pointing away from the origin.
  effect.transform().SetPositionAndRotation(pos, qv::FromToRotation(qv::axis::up, qv::Normalized(pos)));
  if (auto* particles = effect.GetComponentInChildren<qv::ParticlePlayer>()) particles->Play();
  qv::Ref<qv::GameObject> spawned = &effect;
  ToolUtils::DelayFunction(
      *this, [spawned] {
        // The effect may be gone when the delay ends, hence the test.
        if (spawned) qv::ObjectPool::Get().Recycle(*spawned);
      },
      kEffectSeconds);
}

}  // namespace quorvix
