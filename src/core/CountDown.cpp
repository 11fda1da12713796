#include "core/CountDown.h"

#include <string>

#include "core/ScenesManager.h"
#include "core/NetworkChecking.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "profile/SkinManager.h"

namespace quorvix {

QV_COMPONENT(CountDown, fields.Add("modelPlayer", &CountDown::modelPlayer)
                            .Add("txtNumbers", &CountDown::txtNumbers)
                            .Add("goTextMatching", &CountDown::goTextMatching)
                            .Add("goTextStarting", &CountDown::goTextStarting));

void CountDown::Start() {
  SkinManager* skins = SkinManager::Instance();
  if (modelPlayer && skins) SkinManager::ApplyCharacterSkin(*modelPlayer, *skins->GetPlayerSkin());
}

void CountDown::OnEnable() {
  if (modelPlayer) qv::TweenService::Get().Move(*modelPlayer, {0, -0.01f, 0}, kModelMoveSeconds);
  if (txtNumbers) txtNumbers->text = "0/50";
  StartRoutine(LoadSequence());
}

qv::Routine CountDown::LoadSequence() {
  co_await qv::NextFrame{};
  roundLoad = world().scenes().LoadSceneAsync(ScenesManager::sceneToLoad);
  roundLoad->allowSceneActivation = false;

  // The full count stays up under the starting caption until the round comes in: cleared, the
  // counter seemed to give up a few short of the field.
  co_await CountFakePlayers();
  if (goTextMatching) goTextMatching->SetActive(false);
  if (goTextStarting) goTextStarting->SetActive(true);

  while (!roundLoad->isDone()) {
    if (roundLoad->progress() < kHeldProgress) {
      co_await qv::NextFrame{};
      continue;
    }
    co_await qv::WaitSeconds{kReleaseDelaySeconds};
    // Offline, the round stays held: the connectivity monitor offers the way back to the lobby.
    if (NetworkChecking::GetInternetStatus()) roundLoad->allowSceneActivation = true;
    co_await qv::NextFrame{};
  }
}

qv::Routine CountDown::CountFakePlayers() {
  const bool fortyPlayers = ScenesManager::sceneToLoad == kFortyPlayerScene;
  const int target = fortyPlayers ? 40 : 50;
  const float longestStep = fortyPlayers ? 0.3f : 0.25f;
  int count = fortyPlayers ? qv::Random::Range(7, 14) : qv::Random::Range(14, 22);
  // The target itself is written too. From 20 to 50 that makes 31 steps of at most 0.25 s, under 8
  // s in all.
  for (; count <= target; ++count) {
    if (txtNumbers) txtNumbers->text = std::to_string(count) + "/" + std::to_string(target);
    co_await qv::WaitSeconds{qv::Random::Range(0.f, longestStep)};
  }
}

}  // namespace quorvix
