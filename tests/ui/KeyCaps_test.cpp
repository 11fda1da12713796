/*
 * Checks the key and button names handed to the controls hint. The bindings go through
 * BoundControls, once for the keyboard and once for the pad, and the resulting parameters are
 * looked up by name.
 */
#include "ui/KeyCaps.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvix {
namespace {

// A missing name comes back as "(none)", so a failed comparison shows it plainly.
std::string Named(const qv::LocalizationTable::Parameters& parameters, const std::string& name) {
  for (const auto& [key, value] : parameters) {
    if (key == name) return value;
  }
  return "(none)";
}

// The round's controls hint names the keys and buttons as bound, so a remapped jump is shown.
TEST(KeyCaps, TheHintNamesTheBoundKeysAndButtons) {
  qv::InputBindings bindings = qv::InputBindings::Defaults();
  const auto keys = BoundControls(bindings, false);
  EXPECT_EQ(Named(keys, "RUN"), "W A S D / ↑ ← ↓ →");
  EXPECT_EQ(Named(keys, "JUMP"), "SPACE");
  EXPECT_EQ(Named(keys, "PAUSE"), "ESC");
  EXPECT_EQ(Named(keys, "CAMERA"), "Q E");

  bindings.BindKey(qv::InputAction::Jump, qv::KeyCode::J);
  bindings.BindKey(qv::InputAction::RunForward, qv::KeyCode::I);
  bindings.BindPad(qv::InputAction::Pause, qv::PadButton::Back);
  const auto remapped = BoundControls(bindings, false);
  EXPECT_EQ(Named(remapped, "JUMP"), "J");
  EXPECT_EQ(Named(remapped, "RUN"), "I A S D / ← ↓ →") << "a key set missing one direction still shows the others";
  const auto pad = BoundControls(bindings, true);
  EXPECT_EQ(Named(pad, "JUMP"), "A");
  EXPECT_EQ(Named(pad, "PAUSE"), "BACK");
  EXPECT_EQ(Named(pad, "CAMERA"), "LB RB");
}

}  // namespace
}  // namespace quorvix
