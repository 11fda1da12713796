/*
 * Turns mouse and touch input into press, click, drag and focus calls on interface components, and
 * flattens the canvases into a list of things to draw. Both jobs use the same depth-first walk
 * over the canvases, so what is drawn later is also hit first. Frame feeds pointers through Press,
 * Move and Release, with the state of a held pointer kept in pointers_ between frames. Render only
 * marks the draw list stale; it is rebuilt when drawList is next asked for.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace qv {

namespace {

// Gathers the handlers into a list of their own before any is called, so callers do not walk the
// object's components while handlers run. A null object gives an empty list, which lets callers
// pass a target that is gone.
template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject* object) {
  std::vector<Handler*> handlers;
  if (!object) return handlers;
  for (const auto& component : object->components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
  }
  return handlers;
}

// Climbs from start, itself included, to the nearest object with an enabled component of at least
// one of the handler types. A hit on a button's label thus resolves to the button.
template <typename... Handlers>
GameObject* FindUp(GameObject* start) {
  for (GameObject* object = start; object;) {
    if ((!HandlersOn<Handlers>(object).empty() || ...)) return object;
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

GameObject* PressableFrom(GameObject* hit) { return FindUp<PointerPressHandler, PointerClickHandler>(hit); }

Color Tinted(Color color, Color tint, float alpha) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace

UiSystem& UiSystem::Get() {
  World& world = World::Current();
  if (auto* system = world.GetSystem<UiSystem>()) return *system;
  return world.AddSystem<UiSystem>(world);
}

Selectable* UiSystem::selected() const { return selected_.Get(); }

void UiSystem::Select(Selectable* selectable) {
  Selectable* previous = selected_.Get();
  if (previous == selectable) return;
  // Stored before the callbacks, so both of them already see the new selection.
  selected_ = selectable;
  if (previous) previous->OnDeselect();
  if (selectable) selectable->OnSelect();
}

bool UiSystem::IsEditingText() const {
  const auto* field = dynamic_cast<const InputField*>(selected_.Get());
  return field && field->isFocused();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world_.FindObjectsOfType<Canvas>()) {
    const Transform* parent = canvas->transform().parent();
    // A canvas nested in another is reached by walking the outer one; listing it here too would
    // draw it twice.
    if (!parent || !parent->gameObject().GetComponentInParent<Canvas>()) roots.push_back(canvas);
  }
  // Stable, so canvases with equal sortingOrder keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<UiSystem::Node> UiSystem::CollectNodes() const {
  std::vector<Node> nodes;
  for (Canvas* canvas : RootCanvases()) Visit(canvas->gameObject(), 1, true, std::nullopt, nodes);
  return nodes;
}

// Adds an object's graphics, then its children's, so children lie over their parent. Alpha,
// raycasts and clip are passed by value: what a group or mask changes reaches its own subtree but
// not its siblings. Groups multiply, so 0.5 inside 0.5 gives 0.25.
void UiSystem::Visit(GameObject& object, float alpha, bool raycasts, std::optional<Rect> clip,
                     std::vector<Node>& nodes) const {
  if (!object.activeInHierarchy() || object.IsDestroyRequested()) return;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    alpha *= group->alpha;
    raycasts = raycasts && group->blocksRaycasts;
  }
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      nodes.push_back({graphic, rect->ScreenRect(), clip, alpha, raycasts && graphic->raycastTarget});
    }
    const auto* mask = object.GetComponent<RectMask>();
    // Set after the object's own graphics were added, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their overlap.
    if (mask && mask->enabled()) clip = clip ? clip->Intersect(rect->ScreenRect()) : rect->ScreenRect();
  }
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), alpha, raycasts, clip, nodes);
}

// Goes from the topmost node down. The first raycastable graphic under the point wins even if
// nothing on it handles pointers, so a plain panel blocks what lies behind it. Alpha is not looked
// at: a fully transparent graphic still catches the pointer.
GameObject* UiSystem::Raycast(Vec2 screenPoint) const {
  std::vector<Node> nodes = CollectNodes();
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    if (!node->raycastable || !node->rect.Contains(screenPoint)) continue;
    if (node->clip && !node->clip->Contains(screenPoint)) continue;
    return &node->graphic->gameObject();
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUI(int pointerId) const {
  // A pointer that went down on the interface counts as over it until released, wherever it has
  // moved since.
  if (auto pointer = pointers_.find(pointerId); pointer != pointers_.end() && pointer->second.pressedOnUi) return true;
  const InputState& input = Input::state();
  if (pointerId == kMousePointerId) return Raycast(input.mousePosition()) != nullptr;
  const Touch* touch = input.FindTouch(pointerId);
  return touch && Raycast(touch->position) != nullptr;
}

void UiSystem::Frame(const TimeState&) {
  const InputState& input = Input::state();
  Vec2 mouse = input.mousePosition();
  if (input.GetMouseButtonDown(0)) Press(kMousePointerId, mouse);
  // Runs in the same frame as the press, so a button already up again still gets its release.
  if (pointers_.contains(kMousePointerId)) {
    Move(kMousePointerId, mouse);
    if (!input.GetMouseButton(0)) Release(kMousePointerId, mouse, false);
  }

  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began: Press(touch.fingerId, touch.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(touch.fingerId, touch.position); break;
      case TouchPhase::Ended: Release(touch.fingerId, touch.position, false); break;
      case TouchPhase::Canceled: Release(touch.fingerId, touch.position, true); break;
    }
  }
  // A finger that vanished without ending (the input was reset) lets go of what it held.
  std::vector<int> lost;
  // Collected first because Release erases from pointers_, which would break this loop.
  for (const auto& [id, pointer] : pointers_) {
    if (id != kMousePointerId && !input.FindTouch(id)) lost.push_back(id);
  }
  for (int id : lost) Release(id, pointers_[id].lastPosition, true);

  // Hover waits until the mouse has left the place where it was first seen, so a mouse nobody has
  // moved highlights nothing. Once set, mouseMoved_ stays set. Touches suspend hover while they
  // last.
  if (!firstMousePosition_) firstMousePosition_ = mouse;
  mouseMoved_ = mouseMoved_ || mouse != *firstMousePosition_;
  hovered_ = mouseMoved_ && input.touchCount() == 0 ? PressableFrom(Raycast(mouse)) : nullptr;
  navigation_.Frame();
}

GameObject* UiSystem::PressableAt(Vec2 screenPoint) const { return PressableFrom(Raycast(screenPoint)); }

bool UiSystem::TapCentre(GameObject& target) {
  const auto* rect = target.GetComponent<RectTransform>();
  if (!rect || !target.activeInHierarchy()) return false;
  const Vec2 centre = rect->ScreenRect().center();
  // A target covered at its centre by something else is refused, so a key cannot press what a
  // pointer there could not.
  if (PressableAt(centre) != &target) return false;
  Press(kShortcutPointerId, centre);
  Release(kShortcutPointerId, centre, false);
  return true;
}

void UiSystem::Press(int pointerId, Vec2 position) {
  // A pointer pressed again while still held first gives up its old press as canceled, so the old
  // target gets its OnPointerUp.
  if (pointers_.contains(pointerId)) Release(pointerId, position, true);
  GameObject* hit = Raycast(position);
  // A key's tap leaves the keyboard's focus where it is; a finger or the mouse takes it away.
  if (pointerId != kShortcutPointerId) {
    navigation_.PointerUsed();
    // A press on something inside the focused element keeps the focus.
    if (Selectable* focused = selected_.Get(); focused && (!hit || !hit->transform().IsChildOf(focused->transform()))) {
      Select(nullptr);
    }
  }
  Pointer& pointer = pointers_[pointerId];
  pointer.pressPosition = position;
  pointer.lastPosition = position;
  pointer.pressedOnUi = hit != nullptr;
  // The two targets are looked up separately: for a row inside a list, the press can go to the row
  // and the drag to the list.
  pointer.pressTarget = PressableFrom(hit);
  pointer.dragTarget = FindUp<DragHandler>(hit);

  PointerEvent event{pointerId, position, Vec2{0}, position};
  for (auto* handler : HandlersOn<PointerPressHandler>(pointer.pressTarget.Get())) handler->OnPointerDown(event);
  auto dragHandlers = HandlersOn<DragHandler>(pointer.dragTarget.Get());
  bool immediate = std::any_of(dragHandlers.begin(), dragHandlers.end(),
                               [](const DragHandler* handler) { return !handler->UsesDragThreshold(); });
  // One handler without a threshold is enough to start the drag on the press itself; the delta is
  // then zero, so OnBeginDrag comes without an OnDrag.
  if (immediate) BeginDrag(pointer, pointerId, position);
}

void UiSystem::BeginDrag(Pointer& pointer, int pointerId, Vec2 position) {
  pointer.dragging = true;
  // The delta covers the whole way since the press, so movement spent reaching the threshold is
  // not lost. Pressed at y 100 with a threshold of 10 and next seen at 112, the first OnDrag gets
  // 12.
  PointerEvent event{pointerId, position, position - pointer.pressPosition, pointer.pressPosition};
  // A drag taken by an element around the pressed one (a list around its rows) ends the press.
  if (pointer.pressTarget && pointer.pressTarget != pointer.dragTarget.Get()) {
    for (auto* handler : HandlersOn<PointerPressHandler>(pointer.pressTarget.Get())) handler->OnPointerUp(event);
    pointer.pressTarget = nullptr;
    pointer.eligibleForClick = false;
  }
  for (auto* handler : HandlersOn<DragHandler>(pointer.dragTarget.Get())) handler->OnBeginDrag(event);
  if (event.delta != Vec2{0}) {
    for (auto* handler : HandlersOn<DragHandler>(pointer.dragTarget.Get())) handler->OnDrag(event);
  }
}

void UiSystem::Move(int pointerId, Vec2 position) {
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end()) return;
  Pointer& pointer = found->second;
  Vec2 delta = position - pointer.lastPosition;
  pointer.lastPosition = position;
  if (!pointer.dragTarget) return;
  if (!pointer.dragging) {
    if (glm::length(position - pointer.pressPosition) >= dragThreshold) BeginDrag(pointer, pointerId, position);
    // BeginDrag has already delivered this movement; going on would send it twice.
    return;
  }
  if (delta == Vec2{0}) return;
  PointerEvent event{pointerId, position, delta, pointer.pressPosition};
  for (auto* handler : HandlersOn<DragHandler>(pointer.dragTarget.Get())) handler->OnDrag(event);
}

void UiSystem::Release(int pointerId, Vec2 position, bool canceled) {
  // The last movement counts first: it may pass the threshold and start a drag, which can take the
  // press away before the click is decided.
  Move(pointerId, position);
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end()) return;
  // Copied and erased before any handler runs, so handlers find the pointer already lifted and the
  // data outlives its map entry.
  Pointer pointer = found->second;
  pointers_.erase(found);

  PointerEvent event{pointerId, position, Vec2{0}, pointer.pressPosition};
  GameObject* pressed = pointer.pressTarget.Get();
  if (pressed) {
    for (auto* handler : HandlersOn<PointerPressHandler>(pressed)) handler->OnPointerUp(event);
    // The release point is resolved to its pressable again, so pressing a button's label and
    // releasing on its icon is still a click. A canceled release sends OnPointerUp and OnEndDrag
    // but no click.
    if (!canceled && pointer.eligibleForClick && PressableFrom(Raycast(position)) == pressed) {
      for (auto* handler : HandlersOn<PointerClickHandler>(pressed)) handler->OnPointerClick(event);
    }
  }
  if (pointer.dragging) {
    for (auto* handler : HandlersOn<DragHandler>(pointer.dragTarget.Get())) handler->OnEndDrag(event);
  }
}

void UiSystem::Render() { drawListStale_ = true; }

// A white band edged in navy around the focused element, on top of everything: readable on any
// colour the element or its background has.
void UiSystem::AddFocusRing() const {
  const std::optional<Rect> focused = navigation_.FocusRing();
  if (!focused) return;
  const Selectable* selectable = selected_.Get();
  const Canvas* canvas = selectable ? selectable->gameObject().GetComponentInParent<Canvas>() : nullptr;
  // The ring's widths are in canvas units, while the draw list is in pixels.
  const float scale = canvas ? canvas->ScaleFactor() : 1.f;
  // Draws a frame as four strips. Its outer edge lies outset pixels outside the focused rectangle,
  // and width grows inwards: 100 by 40 with an outset of 4 gives an outer size of 108 by 48.
  const auto band = [&](float outset, float width, Color color) {
    const Rect outer{focused->min - Vec2(outset), focused->size + Vec2(2 * outset)};
    const Rect sides[] = {{outer.min, {outer.size.x, width}},
                          {{outer.min.x, outer.max().y - width}, {outer.size.x, width}},
                          {outer.min, {width, outer.size.y}},
                          {{outer.max().x - width, outer.min.y}, {width, outer.size.y}}};
    for (const Rect& side : sides) {
      UiDrawElement element;
      element.kind = UiDrawElement::Kind::Image;
      element.rect = side;
      element.color = color;
      drawList_.push_back(std::move(element));
    }
  };
  band(kFocusRingWidth * scale, kFocusRingWidth * scale, Color::Rgb255(30, 42, 110));
  // The white band is laid over the navy one, centred in it. With a ring of 6 and a white band of
  // 2, say, navyEdge is 2 and the white starts 4 outside the element, leaving 2 of navy on either
  // side.
  const float navyEdge = (kFocusRingWidth - kFocusRingWhiteBand) / 2;
  band((kFocusRingWidth - navyEdge) * scale, kFocusRingWhiteBand * scale, colors::white);
}

const std::vector<UiDrawElement>& UiSystem::drawList() const {
  if (drawListStale_) BuildDrawList();
  return drawList_;
}

void UiSystem::BuildDrawList() const {
  drawListStale_ = false;
  drawList_.clear();
  for (const Node& node : CollectNodes()) {
    if (node.alpha <= 0) continue;
    const Graphic& graphic = *node.graphic;
    UiDrawElement element;
    element.object = &graphic.gameObject();
    element.rect = node.rect;
    element.clip = node.clip;
    element.rotationDegrees = graphic.transform().eulerAngles().z;
    element.color = Tinted(graphic.color, graphic.tint(), node.alpha);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      // Only images are dropped on their own alpha; a text's runs can carry colours of their own,
      // so it is kept.
      if (element.color.a <= 0) continue;
      element.kind = UiDrawElement::Kind::Image;
      element.sprite = image->sprite;
      element.fillMethod = image->fillMethod;
      element.fillAmount = image->fillAmount;
      element.cornerRadius = image->cornerRadius * std::abs(graphic.rectTransform()->ComputePlacement().scale.y);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      element.kind = UiDrawElement::Kind::Text;
      // A copy, since sizes and colours are changed below and the text's cached runs must stay in
      // canvas units.
      element.runs = text->Runs();
      if (element.runs.empty()) continue;
      float pixelsPerUnit = std::abs(graphic.rectTransform()->ComputePlacement().scale.y);
      for (TextRun& run : element.runs) {
        run.size *= pixelsPerUnit;
        // The runs already contain the text's own colour, so only tint and alpha are applied here.
        run.color = Tinted(run.color, graphic.tint(), node.alpha);
      }
      element.alignment = text->alignment;
      element.outlineColor = Tinted(text->outlineColor, colors::white, node.alpha);
      element.outlineWidth = text->outlineWidth * pixelsPerUnit;
    } else {
      // Other kinds of graphic draw nothing, though Raycast can still hit them.
      continue;
    }
    drawList_.push_back(std::move(element));
  }
  AddFocusRing();
}

}  // namespace qv
