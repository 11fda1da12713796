#pragma once
// Base of the per-map bot brains: each frame a brain writes AICharacterInputs into its controller
// through IEnemyBehavior. The base shows a random emote above the head now and then.
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class EmojiManager;

class BaseAI : public qv::Component {
 public:
  static constexpr float kMinEmojiWait = 0.5f;  // seconds
  static constexpr float kMaxEmojiWait = 30;

  qv::Ref<qv::Transform> trfEmojiHolder;
  qv::Ref<EmojiManager> emojiManager;

  // Brains register with this: QV_COMPONENT(RaceAI, BaseAI::AddFields(fields).Add(...)).
  template <typename Owner>
  static qv::FieldSet<Owner>& AddFields(qv::FieldSet<Owner>& fields) {
    return fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder);
  }

  // Dresses the character in the skin of roster entry `index`, never in the player's exact look.
  // Brains call it when enabled: the first enable comes before the character's model is built (in
  // its own Awake, after its parents'), which leaves nothing to dress yet; the spawn enables it again.
  static void DressFromRoster(qv::Component& character, int index);

 protected:
  // Brains call these from their own scene-start and enable steps.
  void Start() override;
  void OnEnable() override;

 private:
  qv::Routine ShowEmojiLoop();
};

}  // namespace quorvix
