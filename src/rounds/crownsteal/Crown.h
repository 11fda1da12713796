#pragma once
// A crown on a character's head. A character without a crown that touches it takes it; right after
// a steal it cannot change hands again for a moment, so two characters pressed together do not
// pass it back and forth every step.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "ui/sound/SoundFX.h"

namespace quorvix {

class CrownStealAI;
class CrownStealGameManager;
class CrownStealPlayer;

class Crown : public qv::Component {
 public:
  static constexpr float timeCooldownActiveCollide = 0.3f;  // seconds

  qv::Vec3 rotationSpeed{0, 3, 0};  // degrees per physics step
  qv::Ref<qv::ParticlePlayer> psHit;
  SoundFX audioSource = SoundFX::ColectStar;  // the steal sound
  qv::Ref<CrownStealGameManager> crownStealGameManager;
  qv::Ref<qv::Transform> curCharacterControllerHolding;  // the holder's character
  qv::Ref<CrownStealAI> crownStealAI;                     // the holder: a bot, the player or none
  qv::Ref<CrownStealPlayer> crownStealPlayer;
  bool canCollide = true;

  void Initial(CrownStealGameManager* gameManager, qv::Transform* holderCharacter, CrownStealAI* ai,
               CrownStealPlayer* player);
  // The holder's total hold time in seconds; 0 without a holder.
  float GetCurCharacterHoldTime() const;

 protected:
  void FixedUpdate() override;
  void OnTriggerEnter(qv::Collider& other) override;

 private:
  void Unlink();
};

}  // namespace quorvix
