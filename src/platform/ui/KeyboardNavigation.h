#pragma once
// The keyboard's reach into the interface, and the gamepad's: the D-pad and the left stick work
// as the arrows, South as Return and East as Escape. Tab and Shift+Tab step the focus through the
// pressable elements in reading order, the arrows move it to the nearest one that way, Return
// presses the focused one, and key shortcuts (Return on a screen's main button, Escape on a
// panel's close button) press theirs when Return did not already press the focus. Only elements a
// finger could tap at their centre take focus or fire, so an open panel holds the keyboard inside
// itself without knowing it is a panel, and Escape reaches only the top panel's close button. The
// focus shows as a ring from the first navigation key until a pointer is used again.
//
// A canvas with keyboardNavigation off (a round's controls, where the arrows run) is left out.
#include <optional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/input/KeyCode.h"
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

  void QueueShortcut(GameObject& target, KeyCode key);
  // Once a frame, after the pointers: reads this frame's keys.
  void Frame();
  void PointerUsed() { focusVisible_ = false; }
  // Whether a key pressed this frame pressed something (the app quits on an Escape that did not).
  bool KeyUsed(KeyCode key) const;

  // The focused element's rectangle while the ring shows and the element can still be reached.
  std::optional<Rect> FocusRing() const;
  // Elements that can take focus now, in reading order.
  std::vector<Selectable*> Reachable() const;

 private:
  struct Shortcut {
    Ref<GameObject> target;
    KeyCode key;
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
  std::vector<KeyCode> used_;
  bool focusVisible_ = false;
  bool editingAtFrameEnd_ = false;
};

}  // namespace qv
