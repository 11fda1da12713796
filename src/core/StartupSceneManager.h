#pragma once
// Start-up: starts the remote configuration fetching, then loads the lobby behind the loading
// screen.
#include "platform/engine/Component.h"

namespace quorvix {

class StartupSceneManager : public qv::Component {
 public:
  static constexpr float kLobbyLoadDelaySeconds = 0.2f;
  static constexpr int kLobbyBuildIndex = 1;

  // Off: the log output is switched off (an on switch leaves the level the app chose).
  bool isEnableLog = true;

 protected:
  void Start() override;

 private:
  qv::Routine LoadLobby();
};

}  // namespace quorvix
