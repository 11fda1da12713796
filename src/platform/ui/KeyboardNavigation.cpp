/*
 * Moves the focus between elements and presses them on behalf of keys and action shortcuts. Frame
 * handles focus movement first, then the press action on the focused element, then the shortcuts
 * queued since the last Frame, and used_ records which actions pressed something so that one key
 * press does not act twice. The list of reachable elements is rebuilt from the world for each
 * step, so nothing goes stale when screens change. The focus itself is the UiSystem's selection;
 * only whether its ring shows is kept here.
 */
#include "platform/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace qv {

namespace {

Rect ScreenRectOf(const Selectable& selectable) {
  const auto* rect = selectable.gameObject().GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : Rect{};
}

const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    // The walk goes on past the first canvas, so the outermost one is returned and its
    // keyboardNavigation setting governs canvases nested inside it.
    if (const auto* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

// Rows from the top, each left to right; centres within half an element's height share a row.
void SortInReadingOrder(std::vector<Selectable*>& elements) {
  std::sort(elements.begin(), elements.end(), [](const Selectable* a, const Selectable* b) {
    // Screen y grows upwards, so the larger y comes first.
    return ScreenRectOf(*a).center().y > ScreenRectOf(*b).center().y;
  });
  for (size_t rowStart = 0; rowStart < elements.size();) {
    // A row is measured from its topmost element, not from neighbour to neighbour. With a first
    // height of 40 and centres at 500, 485 and 475, the second joins the row (15 is within 20) and
    // the third starts a new one (25 is not).
    const Rect first = ScreenRectOf(*elements[rowStart]);
    size_t rowEnd = rowStart + 1;
    while (rowEnd < elements.size() &&
           first.center().y - ScreenRectOf(*elements[rowEnd]).center().y <= first.size.y / 2) {
      ++rowEnd;
    }
    std::sort(elements.begin() + static_cast<std::ptrdiff_t>(rowStart), elements.begin() + static_cast<std::ptrdiff_t>(rowEnd),
              [](const Selectable* a, const Selectable* b) {
                return ScreenRectOf(*a).center().x < ScreenRectOf(*b).center().x;
              });
    rowStart = rowEnd;
  }
}

bool ShiftHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

}  // namespace

void KeyboardNavigation::QueueShortcut(GameObject& target, InputAction action) { shortcuts_.push_back({&target, action}); }

bool KeyboardNavigation::ActionUsed(InputAction action) const {
  return std::find(used_.begin(), used_.end(), action) != used_.end();
}

Selectable* KeyboardNavigation::Focused() const { return ui_.selected(); }

bool KeyboardNavigation::IsReachable(const Selectable& selectable) const {
  if (!selectable.IsInteractable() || selectable.gameObject().IsDestroyRequested()) return false;
  const Canvas* canvas = RootCanvasOf(selectable.gameObject());
  if (!canvas || !canvas->keyboardNavigation) return false;
  const Rect rect = ScreenRectOf(selectable);
  if (rect.size.x <= 0 || rect.size.y <= 0) return false;
  // The hit test at the centre must find this very object, so an element covered there by a panel
  // is left out.
  return ui_.PressableAt(rect.center()) == &selectable.gameObject();
}

std::vector<Selectable*> KeyboardNavigation::Reachable() const {
  std::vector<Selectable*> reachable;
  for (Selectable* selectable : world_.FindObjectsOfType<Selectable>()) {
    if (IsReachable(*selectable)) reachable.push_back(selectable);
  }
  SortInReadingOrder(reachable);
  return reachable;
}

void KeyboardNavigation::Focus(Selectable* selectable) {
  focusVisible_ = true;
  // Move passes null when nothing lies that way; the selection then stays where it is.
  if (!selectable) return;
  ui_.Select(selectable);
  log::Debug("Keyboard focus: ", selectable->gameObject().name());
}

bool KeyboardNavigation::Step(int direction) {
  const std::vector<Selectable*> reachable = Reachable();
  if (reachable.empty()) return false;
  const auto at = std::find(reachable.begin(), reachable.end(), Focused());
  // With no ring showing, or the focus no longer reachable, the key brings the focus in at one end
  // of the list instead of stepping from an unseen place.
  if (at == reachable.end() || !focusVisible_) {
    Focus(direction > 0 ? reachable.front() : reachable.back());
    return true;
  }
  const auto count = static_cast<std::ptrdiff_t>(reachable.size());
  // Adding count keeps the remainder from going negative: stepping back from the first of 4 gives
  // (0 - 1 + 4) % 4 = 3, the last.
  const std::ptrdiff_t next = ((at - reachable.begin()) + direction + count) % count;
  Focus(reachable[static_cast<size_t>(next)]);
  return true;
}

// The nearest element whose centre lies that way (within a wide cone), sideways offsets counting
// double.
bool KeyboardNavigation::Move(Vec2 direction) {
  const std::vector<Selectable*> reachable = Reachable();
  if (reachable.empty()) return false;
  Selectable* focused = Focused();
  if (!focusVisible_ || std::find(reachable.begin(), reachable.end(), focused) == reachable.end()) {
    Focus(reachable.front());
    return true;
  }
  const Vec2 from = ScreenRectOf(*focused).center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* candidate : reachable) {
    if (candidate == focused) continue;
    const Vec2 offset = ScreenRectOf(*candidate).center() - from;
    const float along = glm::dot(offset, direction);
    // Frame passes directions of length 1, so this cross product is the distance from the line
    // through the focus along the direction.
    const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
    if (along <= 1 || sideways > 2 * along) continue;  // beside rather than that way
    // Moving right, an element at offset (150, 0) scores 150 and beats one at (100, 50), which
    // scores 200 although it is closer. One at (10, 30) was already dropped, as 30 exceeds 2 * 10.
    const float score = along + 2 * sideways;
    if (!best || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  Focus(best);
  return true;
}

void KeyboardNavigation::Frame() {
  used_.clear();
  // Taken from the end of the previous Frame, so a Return or Escape that ends typing during this
  // frame still counts as typing and does not also press something.
  const bool wasEditing = editingAtFrameEnd_;
  if (Input::GetKeyDown(KeyCode::Tab)) {
    // Tab is handled even while editing, which lets it leave a text field; the arrows are not.
    Step(ShiftHeld() ? -1 : 1);
  } else if (!wasEditing) {
    const std::pair<KeyCode, Vec2> arrows[] = {{KeyCode::LeftArrow, {-1, 0}},
                                               {KeyCode::RightArrow, {1, 0}},
                                               {KeyCode::UpArrow, {0, 1}},
                                               {KeyCode::DownArrow, {0, -1}}};
    for (const auto& [key, direction] : arrows) {
      if (Input::GetInterfaceKeyDown(key)) Move(direction);
    }
  }
  if (Input::GetActionDown(InputAction::Press) && !wasEditing && focusVisible_) {
    // The action is marked used only if the press succeeded; otherwise a shortcut on the same
    // action may still fire below.
    if (Selectable* focused = Focused(); focused && IsReachable(*focused) && Press(focused->gameObject())) {
      used_.push_back(InputAction::Press);
    }
  }
  // Backing out of typing ends it and nothing more.
  if (Input::GetActionDown(InputAction::Back) && wasEditing) used_.push_back(InputAction::Back);
  for (const Shortcut& shortcut : shortcuts_) {
    if (!shortcut.target || ActionUsed(shortcut.action)) continue;
    // Among shortcuts queued for the same action, the first that can be tapped wins and the rest
    // are skipped.
    if (Press(*shortcut.target)) used_.push_back(shortcut.action);
  }
  // Dropped whether they fired or not, so a blocked shortcut cannot go off later when its target
  // is uncovered.
  shortcuts_.clear();
  // Read last, so that a field focused or left by the presses above is seen by the next Frame.
  editingAtFrameEnd_ = ui_.IsEditingText();
}

bool KeyboardNavigation::Press(GameObject& target) {
  if (!ui_.TapCentre(target)) return false;
  log::Debug("Keyboard pressed: ", target.name());
  return true;
}

std::optional<Rect> KeyboardNavigation::FocusRing() const {
  const Selectable* focused = Focused();
  if (!focusVisible_ || !focused || !IsReachable(*focused)) return std::nullopt;
  return ScreenRectOf(*focused);
}

}  // namespace qv
