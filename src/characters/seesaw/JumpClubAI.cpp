#include "characters/seesaw/JumpClubAI.h"

#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "profile/SkinManager.h"

namespace quorvix {

QV_COMPONENT(JumpClubAI);

void JumpClubAI::Awake() {
  Characters = gameObject().GetComponentInChildren<JumpClubAIController>();
  inputs = AICharacterInputs{};
  randTime = qv::Random::Range(0.f, kMaxReactionSeconds);
}

void JumpClubAI::OnEnable() {
  waitTime = static_cast<float>(qv::Time::GameTime()) + kWaitSeconds;
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!Characters || !roster) return;
  const int index = Characters->GetIndex();
  if (index < 0 || index >= static_cast<int>(roster->DinoList.size())) return;
  if (const auto& skin = roster->DinoList[index].GetSkin()) {
    SkinManager::ApplyCharacterSkin(Characters->transform(), *skin);
  }
}

}  // namespace quorvix
