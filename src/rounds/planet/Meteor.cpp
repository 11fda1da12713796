/*
 * Drops a pooled meteor straight towards the world origin, the planet's centre, and handles what
 * it hits. Initial readies the meteor and its ground marker, Update moves it, and OnTriggerEnter
 * kills players and bots in its way without stopping it; only the ground makes it explode.
 * isExplored then halts movement and hits until the object goes back to the pool.
 */
#include "rounds/planet/Meteor.h"

#include <cmath>

#include "characters/CharacterController.h"
#include "core/NetworkChecking.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/SceneCamera.h"
#include "profile/SettingSave.h"
#include "profile/ToolUtils.h"
#include "rounds/planet/MeteorTarget.h"
#include "rounds/planet/PlanetAIController.h"
#include "rounds/planet/PlanetManager.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(Meteor, fields.Add("exploreObj", &Meteor::exploreObj)
                         .Add("model", &Meteor::model)
                         .Add("hearingDistance", &Meteor::hearingDistance));

namespace {

// Looking at the centre from a point in `direction`.
qv::Quat FacingCentre(qv::Vec3 direction) {
  const qv::Vec3 inward = -qv::Normalized(direction);
  // Near the poles the up axis is almost parallel to the view and cannot fix the roll: from (0,
  // 30, 0) inward is (0, -1, 0), so forward is used instead.
  const qv::Vec3 side = std::abs(inward.y) > 0.99f ? qv::axis::forward : qv::axis::up;
  return qv::LookRotation(inward, side);
}

}  // namespace

// The meteor must already be at its starting position, away from the origin, since both rotations
// and the marker's place derive from it. Model, explosion and isExplored are reset because a
// recycled meteor still carries its last explosion's state.
void Meteor::Initial(PlanetManager& manager, qv::Transform* orbit, float fallSpeed, MeteorTarget& target) {
  speed = fallSpeed;
  planetManager = &manager;
  meteorTarget = &target;
  if (exploreObj) exploreObj->SetActive(false);
  if (model) model->SetActive(true);
  const qv::Vec3 position = transform().position();
  transform().SetRotation(FacingCentre(position));
  target.transform().SetPositionAndRotation(qv::Normalized(position), FacingCentre(position));
  target.Initial(orbit);
  target.gameObject().SetActive(true);
  isExplored = false;
}

void Meteor::Update() {
  if (isExplored) return;
  const qv::Vec3 position = transform().position();
  transform().SetPosition(position - qv::Normalized(position) * qv::Time::DeltaTime() * speed);
}

void Meteor::OnTriggerEnter(qv::Collider& other) {
  if (isExplored || !NetworkChecking::GetInternetStatus()) return;
  if (other.CompareTag("Player")) {
    auto* player = other.GetComponent<CharacterController>();
    if (!player || player->dead) return;
    player->OnDead();
    player->gameObject().SetActive(false);
    if (planetManager) planetManager->PlayPsPlayerDead(other.transform().position());
  } else if (other.CompareTag("DInos")) {
    auto* bot = other.GetComponent<PlanetAIController>();
    if (!bot) return;
    // Read before OnDead, so the effect plays where the bot was hit.
    const qv::Vec3 at = other.transform().position();
    bot->OnDead();
    if (planetManager) planetManager->PlayPsPlayerDead(at);
  } else if (other.CompareTag("Ground")) {
    Explode();
  }
}

void Meteor::Explode() {
  const qv::Vec3 position = transform().position();
  const qv::SceneCamera* camera = qv::SceneCamera::Main(world());
  // With no main camera the explosion counts as heard.
  const bool heard = !camera || qv::Distance(camera->transform().position(), position) <= hearingDistance;
  AudioManager* audio = AudioManager::Instance();
  if (audio && heard && SettingSave::playerData.SoundFx) audio->PlaySoundFX(SoundFX::MeteorExplosion);
  if (model) model->SetActive(false);
  isExplored = true;
  if (exploreObj) {
    // Turns the effect's up axis outwards, so it rises from the ground anywhere on the planet.
    exploreObj->transform().SetRotation(qv::FromToRotation(qv::axis::up, qv::Normalized(position)));
    exploreObj->SetActive(true);
    if (auto* particles = exploreObj->GetComponentInChildren<qv::ParticlePlayer>()) particles->Play();
  }
  if (meteorTarget) meteorTarget->DamagedTarget();
  // Recycling waits so that the explosion can be seen; the object must stay active until then.
  ToolUtils::DelayFunction(*this, [this] { qv::ObjectPool::Get().Recycle(gameObject()); }, kRemainsSeconds);
}

}  // namespace quorvix
