/*
 * Runs start-up in order: log level, remote configuration, then the lobby load after a short
 * delay.
 */
#include "core/StartupSceneManager.h"

#include "core/LoadingScreen.h"
#include "online/RemoteConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace quorvix {

QV_COMPONENT(StartupSceneManager, fields.Add("isEnableLog", &StartupSceneManager::isEnableLog));

void StartupSceneManager::Start() {
  if (!isEnableLog) qv::log::SetLevel(qv::LogLevel::Off);
  // The result is unused; the call is made for its effect, ahead of the lobby load.
  RemoteConfig::GetInstance();
  StartRoutine(LoadLobby());
}

qv::Routine StartupSceneManager::LoadLobby() {
  co_await qv::WaitSeconds{kLobbyLoadDelaySeconds};
  std::shared_ptr<qv::AsyncOperation> lobbyLoad = world().scenes().LoadSceneAsync(kLobbyBuildIndex);
  if (LoadingScreen* loadingScreen = LoadingScreen::Instance()) {
    // The screen shares the load operation; without a loading screen the lobby loads all the same.
    loadingScreen->Show(lobbyLoad);
  }
}

}  // namespace quorvix
