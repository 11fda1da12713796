#pragma once
// The round's pause: the pause button (Escape, the pad's Start) opens a panel that stops game time
// until the player resumes, opens the settings or leaves the match. Real-time waits go on while
// it shows. Only a player still in the round can pause; the button hides once the player is placed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class PauseMenu : public qv::Component {
 public:
  void Pause();
  void Resume();
  void Leave();
  bool paused() const { return paused_; }

  qv::Ref<qv::GameObject> panel;
  qv::Ref<qv::Button> btnPause;
  qv::Ref<qv::Button> btnResume;
  qv::Ref<qv::Button> btnLeave;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool PlayerStillPlays();

  bool paused_ = false;
};

}  // namespace quorvix
