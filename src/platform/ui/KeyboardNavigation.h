#pragma once
// The keyboard's reach into the interface, and the gamepad's: the D-pad and the left stick work
// as the arrows, and the press and back actions (Return and Escape, South and East, as bound)
// press and back out. Tab and Shift+Tab step the focus through the pressable elements in reading
// order, the arrows move it to the nearest one that way, press presses the focused one, and action
// shortcuts (press on a screen's main button, back on a panel's close button) press theirs when the
// press action did not already press the focus. Only elements a finger could tap at their centre
// take focus or fire, so an open panel holds the keyboard inside itself without knowing it is a
// panel, and back reaches only the top panel's close button. The focus shows as a ring from the
// first navigation key until a pointer is used again.
//
// A canvas with keyboardNavigation off (a round's controls, where the arrows run) is left out.
#include <optional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/input/InputAction.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace qv {

class GameObject;
class Selectable;
class UiSystem;
class World;

class KeyboardNavigation {
 public:
  KeyboardNavigation(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

  void QueueShortcut(GameObject& target, InputAction action);
  // Once a frame, after the pointers: reads this frame's keys.
  void Frame();
  void PointerUsed() { focusVisible_ = false; }
  // Whether an action this frame pressed something (the app quits on a back that did not).
  bool ActionUsed(InputAction action) const;

  // The focused element's rectangle while the ring shows and the element can still be reached.
  std::optional<Rect> FocusRing() const;
  // Elements that can take focus now, in reading order.
  std::vector<Selectable*> Reachable() const;

 private:
  struct Shortcut {
    Ref<GameObject> target;
    InputAction action;
  };
  bool IsReachable(const Selectable& selectable) const;
  // False when nothing can take focus.
  bool Step(int direction);
  bool Move(Vec2 direction);
  void Focus(Selectable* selectable);
  bool Press(GameObject& target);
  Selectable* Focused() const;

  World& world_;
  UiSystem& ui_;
  std::vector<Shortcut> shortcuts_;
  std::vector<InputAction> used_;
  bool focusVisible_ = false;
  bool editingAtFrameEnd_ = false;
};

}  // namespace qv
