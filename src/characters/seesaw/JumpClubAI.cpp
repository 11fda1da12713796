/*
 * Finds the bot's controller among the children, draws a random delay, and on each enabling stamps
 * a game time one second ahead and dresses the bot by its controller's roster index.
 */
#include "characters/seesaw/JumpClubAI.h"

#include "characters/BaseAI.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(JumpClubAI);

void JumpClubAI::Awake() {
  Characters = gameObject().GetComponentInChildren<JumpClubAIController>();
  inputs = AICharacterInputs{};
  randTime = qv::Random::Range(0.f, kMaxReactionSeconds);
}

void JumpClubAI::OnEnable() {
  waitTime = static_cast<float>(qv::Time::GameTime()) + kWaitSeconds;
  if (Characters) BaseAI::DressFromRoster(*Characters, Characters->GetIndex());
}

}  // namespace quorvix
