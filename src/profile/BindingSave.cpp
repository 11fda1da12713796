/*
 * Moves the key bindings between the live input state and the preference store as text, and logs
 * the ones that differ from the defaults. Load replaces the live bindings once the stored text has
 * parsed, so a failed read leaves them as they were.
 */
#include "profile/BindingSave.h"

#include <sstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {

namespace {

// Only what differs from the defaults, so the line stays short for most players.
std::string ChangedLines(const qv::InputBindings& bindings) {
  const qv::InputBindings defaults = qv::InputBindings::Defaults();
  std::stringstream lines(bindings.ToText());
  std::string changed;
  // The line's position is taken as the action's number, so ToText has to write one line per
  // action in InputAction order; otherwise the log would name the wrong bindings.
  size_t index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    const auto action = static_cast<qv::InputAction>(index);
    if (bindings[action] == defaults[action]) continue;
    if (!changed.empty()) changed += ", ";
    changed += line;
  }
  return changed.empty() ? "the defaults" : changed;
}

}  // namespace

void BindingSave::Load() {
  qv::PrefsStore& store = qv::PrefsStore::Current();
  if (!store.HasKey(Key)) return;
  const std::optional<qv::InputBindings> bindings = qv::InputBindings::FromText(store.GetString(Key));
  if (!bindings) {
    qv::log::Warning("Key bindings: the stored ones cannot be read; the defaults are used");
    return;
  }
  qv::Input::state().SetBindings(*bindings);
  qv::log::Info("Key bindings restored: ", ChangedLines(*bindings));
}

void BindingSave::Save() {
  const qv::InputBindings& bindings = qv::Input::state().bindings();
  qv::PrefsStore::Current().SetString(Key, bindings.ToText());
  qv::log::Info("Key bindings saved: ", ChangedLines(bindings));
}

}  // namespace quorvix
