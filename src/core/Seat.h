#pragma once
// One seat of the round summary: a tile with a character on it, the character's name above it and
// the two effects its reaction plays. Builds the character's model holder when the scene has none.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Animator;
class GameObject;
class ParticlePlayer;
class Transform;
class WorldLabel;
}  // namespace qv

namespace quorvix {

class Seat : public qv::Component {
 public:
  qv::Ref<qv::GameObject> tile;
  qv::Ref<qv::Transform> character;  // dressed through SkinManager::ApplyCharacterSkin
  qv::Ref<qv::WorldLabel> nameText;
  qv::Ref<qv::Animator> animator;
  qv::Ref<qv::ParticlePlayer> tileDisappearFX;
  qv::Ref<qv::ParticlePlayer> winFX;

 protected:
  void Awake() override;
};

}  // namespace quorvix
