/*
 * Turns actions into their stored names and back through one table, and sorts them into the menu
 * or the round context.
 */
#include "platform/input/InputAction.h"

#include <array>

namespace qv {

namespace {

// Listed in InputAction's order, since both lookups use the enum value as the index.
constexpr std::array<std::string_view, kInputActionCount> kNames{
    "run-forward", "run-back", "run-left", "run-right", "jump", "camera-left", "camera-right",
    "emote",       "pause",    "press",    "back",
};

}  // namespace

ActionContext ContextOf(InputAction action) {
  return action == InputAction::Press || action == InputAction::Back ? ActionContext::Menu : ActionContext::Round;
}

std::string_view ActionName(InputAction action) { return kNames.at(static_cast<size_t>(action)); }

std::optional<InputAction> ActionFromName(std::string_view name) {
  for (size_t index = 0; index < kNames.size(); ++index) {
    if (kNames[index] == name) return static_cast<InputAction>(index);
  }
  return std::nullopt;
}

}  // namespace qv
