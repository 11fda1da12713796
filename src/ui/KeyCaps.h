#pragma once
// What the interface shows for a key or a pad button: the word or letter printed on it ("SPACE",
// "W", "↑", "A", "START", "D-PAD ↑"), and the bound keys and buttons of each action that the
// prompts name ({RUN}, {JUMP}, {PAUSE}, {CAMERA}).
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/services/locale/LocalizationTable.h"

namespace quorvix {

std::string KeyCap(qv::KeyCode key);
std::string KeyCaps(const std::vector<qv::KeyCode>& keys);  // "W / ↑"
std::string ButtonCap(qv::PadButton button);

// For texts that name the controls: RUN ("W A S D / ← ↑ ↓ →"), JUMP, PAUSE and CAMERA (the two
// camera keys), from the keys, or from the pad's buttons.
qv::LocalizationTable::Parameters BoundControls(const qv::InputBindings& bindings, bool pad);

}  // namespace quorvix
