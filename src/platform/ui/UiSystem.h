#pragma once
// The interface's share of the frame. In Frame (after the per-frame steps) it delivers this
// frame's pointers (the mouse's left button as pointer -1, touches by finger id) to the tree:
// a press goes to the topmost raycast target under it, then up the hierarchy to the first
// element that handles presses, clicks or drags. What the canvases show, in draw order, is listed
// for the renderer when it asks for the frame's list (add the renderer's system after this one);
// a run that draws nothing never lays it out.
//
// Canvases draw by sortingOrder, each one depth first in hierarchy order: later siblings on top.
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/math/Math.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawElement.h"

namespace qv {

class Canvas;
class GameObject;
class Graphic;
class Selectable;
class World;

class UiSystem : public System {
 public:
  static constexpr int kMousePointerId = -1;
  static constexpr int kShortcutPointerId = -2;

  explicit UiSystem(World& world) : world_(world), navigation_(world, *this) {}
  // The current world's, created on first use.
  static UiSystem& Get();

  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  Vec2 screenSize() const { return screenSize_; }
  float dragThreshold = 10;  // pixels a pointer moves before a drag begins

  // The object of the topmost raycast target at the point, or null: what a press there would hit.
  GameObject* Raycast(Vec2 screenPoint) const;
  // The element that handles a press at the point (the hit object or the first one above it).
  GameObject* PressableAt(Vec2 screenPoint) const;
  // A tap at the centre of the target's rectangle, as a finger would make it (press, release and
  // click); nothing, and false, when another element lies on top of it there. For the keyboard.
  bool TapCentre(GameObject& target);
  // True while the pointer is over an interface element or holds one it pressed: camera code
  // leaves such pointers alone.
  bool IsPointerOverUI(int pointerId) const;

  // The element a press of the mouse would hit now, once the mouse has moved at all (a touch
  // screen or a run without a mouse hovers nothing); null while a finger is down.
  GameObject* hovered() const { return hovered_.Get(); }

  Selectable* selected() const;
  void Select(Selectable* selectable);  // the previous one is told it lost focus
  bool IsEditingText() const;  // a text field has focus: show the on-screen keyboard

  KeyboardNavigation& keyboard() { return navigation_; }
  const KeyboardNavigation& keyboard() const { return navigation_; }
  // The focus ring, in canvas units: navy edges around a white band, from the element outwards.
  static constexpr float kFocusRingWidth = 18;
  static constexpr float kFocusRingWhiteBand = 6;

  // The list as the frame ended; built on first request after the frame's Render step.
  const std::vector<UiDrawElement>& drawList() const;

  void Frame(const TimeState& time) override;
  void Render() override;

 private:
  struct Node {
    Graphic* graphic;
    Rect rect;
    std::optional<Rect> clip;
    float alpha;
    bool raycastable;
  };
  struct Pointer {
    Ref<GameObject> pressTarget;  // handles presses or clicks
    Ref<GameObject> dragTarget;
    Vec2 pressPosition{0};
    Vec2 lastPosition{0};
    bool pressedOnUi = false;
    bool dragging = false;
    bool eligibleForClick = true;
  };

  std::vector<Canvas*> RootCanvases() const;
  std::vector<Node> CollectNodes() const;
  void Visit(GameObject& object, float alpha, bool raycasts, std::optional<Rect> clip, std::vector<Node>& nodes) const;
  void Press(int pointerId, Vec2 position);
  void Move(int pointerId, Vec2 position);
  void Release(int pointerId, Vec2 position, bool canceled);
  void BeginDrag(Pointer& pointer, int pointerId, Vec2 position);
  void BuildDrawList() const;
  void AddFocusRing() const;

  World& world_;
  Vec2 screenSize_{1920, 1080};
  std::map<int, Pointer> pointers_;
  Ref<Selectable> selected_;
  Ref<GameObject> hovered_;
  std::optional<Vec2> firstMousePosition_;
  bool mouseMoved_ = false;
  mutable std::vector<UiDrawElement> drawList_;
  mutable bool drawListStale_ = false;
  KeyboardNavigation navigation_;
};

}  // namespace qv
