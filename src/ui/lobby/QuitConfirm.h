#pragma once
// Leaving the game from the lobby asks first. The lobby's quit button (Escape, through its key
// shortcut, while no panel covers it) opens a small panel; its quit button ends the game, its stay
// button (Escape again) closes it. So an Escape meant for a panel that just closed never quits.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class QuitConfirm : public qv::Component {
 public:
  void Ask();
  void Stay();
  void Quit();

  qv::Ref<qv::Button> btnOpen;
  qv::Ref<qv::GameObject> panel;
  qv::Ref<qv::Button> btnQuit;
  qv::Ref<qv::Button> btnStay;

 protected:
  void Awake() override;
};

}  // namespace quorvix
