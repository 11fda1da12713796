/*
 * Works through a list of button paths, at most one press per frame, by moving the mouse and
 * changing its button state in the shared input. A press spans two frames: one holds the button
 * down, the next lets it go. Each frame the path is looked up afresh, so a button may appear late.
 */
#include "app/LobbyPresses.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/AnimatedButton.h"

namespace quorvix {
namespace {

constexpr int kLobbyIndex = 1;

// Depth first, so the first match in child order wins. An inactive child hides its whole subtree
// from the search.
qv::GameObject* FindBelow(const qv::Transform& parent, const std::string& name) {
  for (qv::Transform* child : parent.children()) {
    qv::GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    if (object.name() == name) return &object;
    if (qv::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// A Selectable decides alone; AnimatedButton is asked only when there is none.
bool Pressable(const qv::GameObject& object) {
  if (const auto* selectable = object.GetComponent<qv::Selectable>()) return selectable->IsInteractable();
  if (const auto* animated = object.GetComponent<AnimatedButton>()) return animated->interactable;
  return false;
}

}  // namespace

LobbyPresses::LobbyPresses(qv::World& world, std::vector<std::string> presses, std::function<void(const std::string&)> fail)
    : world_(world), presses_(std::move(presses)), fail_(std::move(fail)) {}

qv::GameObject* LobbyPresses::FindLoose(const qv::World& world, const std::string& path) {
  qv::GameObject* current = nullptr;
  size_t start = 0;
  // For "Menu/Item 03" the first pass finds "Menu" among the world's objects, the second looks for
  // "Item 03" below it and breaks.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    current = current ? FindBelow(current->transform(), name) : world.Find(name);
    if (!current) return nullptr;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

void LobbyPresses::Frame(const qv::TimeState& time) {
  qv::InputState& input = qv::Input::state();
  // Comes before the scene check, so a click that leaves the lobby is still released.
  if (mouseHeld_) {
    input.ReleaseMouseButton(0);
    mouseHeld_ = false;
    return;
  }
  if (next_ >= presses_.size()) return;
  if (world_.scenes().activeScene().buildIndex != kLobbyIndex) return;
  if (lobbySince_ < 0) {
    lobbySince_ = time.realTime;
    nextAt_ = time.realTime + kSettleSeconds;
  }
  if (time.realTime < nextAt_) return;
  const std::string& path = presses_[next_];
  qv::GameObject* target = FindLoose(world_, path);
  auto* rect = target ? target->GetComponent<qv::RectTransform>() : nullptr;
  if (!target || !target->activeInHierarchy() || !rect || !Pressable(*target)) {
    // A lobby first seen at 10 s allows the first press at 13 s and gives up at 18 s. Moving next_
    // to the end keeps fail_ from being called again.
    if (time.realTime >= nextAt_ + kWaitSeconds) {
      fail_("--press " + path + ": no such button shows in the lobby");
      next_ = presses_.size();
    }
    return;
  }
  qv::log::Info("Pressing ", path);
  input.MoveMouse(rect->ScreenRect().center());
  input.PressMouseButton(0);
  mouseHeld_ = true;
  ++next_;
  nextAt_ = time.realTime + kPressGapSeconds;
}

}  // namespace quorvix
