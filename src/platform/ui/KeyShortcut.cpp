/*
 * Looks the action name up in Start and queues a shortcut on frames when the action goes down;
 * KeyboardNavigation::Frame decides whether it presses. Changing the name after Start has no
 * effect.
 */
#include "platform/ui/KeyShortcut.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"

namespace qv {

QV_COMPONENT(KeyShortcut, fields.Add("action", &KeyShortcut::action));

void KeyShortcut::Start() {
  bound_ = ActionFromName(action);
  // An unknown name leaves bound_ empty, so Update does nothing from then on.
  if (!bound_) log::Warning("KeyShortcut on '", gameObject().name(), "': no action named '", action, "'");
}

void KeyShortcut::Update() {
  if (bound_ && Input::GetActionDown(*bound_)) UiSystem::Get().keyboard().QueueShortcut(gameObject(), *bound_);
}

}  // namespace qv
