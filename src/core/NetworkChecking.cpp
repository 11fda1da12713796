/*
 * Awake claims the shared slot and resets the static status, Start decides from the roster whether
 * polling runs at all, and the polling routine ends in the single call that halts play.
 */
#include "core/NetworkChecking.h"

#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(NetworkChecking, fields.Add("Panel", &NetworkChecking::Panel).Add("button", &NetworkChecking::button));

void NetworkChecking::Awake() {
  // A duplicate leaves before touching the status, so it cannot clear a loss already recorded.
  if (NetworkChecking* existing = instance.Get(); existing && existing != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  // Static, so it outlives the scene: each new watch has to clear a loss left by the last.
  internetStatus = true;
}

void NetworkChecking::Start() {
  if (button) {
    button->onClick.AddListener([] {
      if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadMenu();
    });
  }
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  if (roster && roster->forceOnline) StartRoutine(Watch());
}

qv::Routine NetworkChecking::Watch() {
  while (ToolUtils::IsInternetAvailable()) co_await qv::WaitRealSeconds{kCheckIntervalSeconds};
  OnConnectionLost();
}

void NetworkChecking::OnConnectionLost() {
  qv::log::Info("tvlog No internet connection: play stops");
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseMusic();
  internetStatus = false;
  if (Panel) Panel->SetActive(true);
}

}  // namespace quorvix
