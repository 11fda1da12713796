#pragma once
// The Planet round's manager: 7 s after it is created the meteor waves begin, one every 10 s
// without end, each faster and denser than the last, and with a few meteors aimed just ahead of
// living characters. It hands the bots their destinations, away from the target rings near them,
// and tells the player's side the same.
#include <optional>
#include <vector>

#include "characters/RoundGuide.h"
#include "core/Pooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"

namespace quorvix {

class Orbit;

class PlanetManager : public RoundGuide {
 public:
  static constexpr float kFirstWaveDelay = 7;  // seconds after the manager is created
  static constexpr float kWaveSeconds = 10;
  static constexpr int kSkyMeteors = 20;        // in wave 0; one more each wave
  static constexpr float kSkyMeteorSpread = 10;  // seconds over which a wave's sky meteors start
  static constexpr float kMeteorSpeed = 20;      // units per second in wave 0
  static constexpr float kMeteorSpeedPerWave = 0.5f;
  static constexpr float kDetectDistance = 11;  // units, in wave 0
  static constexpr float kDetectDistancePerWave = 0.4f;
  static constexpr float kAimedMeteorTimes[] = {0, 3, 6};  // seconds into the wave, plus 0.8..1.2
  static constexpr float kAimedLead = 3;        // units at most ahead of the victim
  static constexpr float kFleeRadius = 30;      // the flight point's distance from the centre
  static constexpr float kEffectSeconds = 3;
  static constexpr float kSafeStride = 6;       // units along the ground to the player's side's safe spot

  qv::Ref<Pooler> pooler;
  qv::Ref<qv::Transform> playerControllerTransform;
  qv::Ref<qv::GameObject> meteorTemplate;
  qv::Ref<qv::GameObject> meteorTargetTemplate;
  qv::Ref<Orbit> orbit;
  qv::Ref<qv::GameObject> psPlayerDeadTemplate;
  float radiusSpawnMeteor = 60;
  bool isPlayingGame = false;
  float distanceDetectMeteor = kDetectDistance;
  float meteorSpeed = kMeteorSpeed;  // of the current wave

  // A bot's next destination: away from the nearest one or two rings, else anywhere on the surface.
  qv::Vec3 GetNewDestination(const qv::Transform& playerTransform) const;
  void StartWave(int waveId);
  qv::Vec3 GetRandomSpawnPosBeforePlayer() const;
  // A living character's object (the player's often enough), whose position an aimed meteor leads.
  const qv::Transform* GetRandomPlayerControllerAlive() const;
  static qv::Vec3 GetRandomSpawnPositionInSphere(float r);
  void PlayPsPlayerDead(qv::Vec3 pos);
  // The target rings of the meteors still on their way, and of those that just landed.
  std::vector<qv::GameObject*> SpawnedTargets() const;

  bool HoldsPlayerStill() const override { return false; }
  // Away from the same rings as a bot, but along the ground and a stride off: a ring right underfoot,
  // whose flight point is straight overhead, still moves the player's side out of it.
  std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const override;

 protected:
  void Start() override;

 private:
  qv::Routine Timeline();
  void SpawnMeteor(qv::Vec3 position);
  // From the position towards the nearest ring noticed, plus towards the second when there is one.
  std::optional<qv::Vec3> Threat(qv::Vec3 position) const;
  float PlanetScale() const;
};

}  // namespace quorvix
