/*
 * Lets the player rebind input actions row by row. A click on a row's button leads to Listen,
 * which notes the row and kind in waiting_ and asks the input state to capture the next press.
 * Update polls for that press and hands it to Apply, which edits a copy of the bindings, installs
 * and saves it, and redraws the rows. waiting_ and the capture belong together: a wait ends either
 * in Apply, with the press taken, or in StopListening, which cancels the capture.
 */
#include "ui/lobby/ControlsPage.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/BindingSave.h"
#include "ui/KeyCaps.h"
#include "ui/lobby/BindingRow.h"

namespace quorvix {

QV_COMPONENT(ControlsPage, fields.Add("rows", &ControlsPage::rows)
                               .Add("txtMessage", &ControlsPage::txtMessage)
                               .Add("btnReset", &ControlsPage::btnReset));

namespace {

// The rows' own labels, which the messages name the actions by.
constexpr std::array<const char*, qv::kInputActionCount> kActionLabels{
    "Controls/RUN FORWARD", "Controls/RUN BACK",    "Controls/RUN LEFT", "Controls/RUN RIGHT",
    "Controls/JUMP",        "Controls/CAMERA LEFT", "Controls/CAMERA RIGHT", "Controls/EMOTE",
    "Controls/PAUSE",       "Controls/PRESS",       "Controls/BACK",
};

// The action's numeric value is the index, so kActionLabels must keep the order of
// qv::InputAction.
std::string ActionLabel(qv::InputAction action) {
  return qv::LocalizationTable::Current().Get(kActionLabels[static_cast<size_t>(action)]);
}

}  // namespace

// Reads both caps from the bindings after the change. If jump takes a key from emote, {KEY} is
// that key, now on jump, and {OLD} is what emote received in exchange.
std::string ControlsPage::Describe(const qv::InputBindings& after, qv::InputAction action,
                                   const qv::BindingChange& change, bool pad) {
  const qv::LocalizationTable& texts = qv::LocalizationTable::Current();
  auto caps = [&after, pad](qv::InputAction of) { return pad ? ButtonCap(after[of].pad) : KeyCaps(after[of].keys); };
  if (!change.swappedWith) {
    return texts.Get("Controls/{ACTION} now uses {KEY}.", {{"ACTION", ActionLabel(action)}, {"KEY", caps(action)}});
  }
  return texts.Get("Controls/{KEY} was on {OTHER}: swapped, {OTHER} now uses {OLD}.",
                   {{"KEY", caps(action)}, {"OTHER", ActionLabel(*change.swappedWith)}, {"OLD", caps(*change.swappedWith)}});
}

// The listeners capture the row's index, not the row itself, so rows must not be reordered
// afterwards. A row with an unknown action name is still wired, but Listen ignores it.
void ControlsPage::Awake() {
  for (size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row]) continue;
    if (rows[row]->keyButton) rows[row]->keyButton->onClick.AddListener([this, row] { Listen(row, false); });
    if (rows[row]->padButton) rows[row]->padButton->onClick.AddListener([this, row] { Listen(row, true); });
    if (!ActionOf(row)) qv::log::Warning("ControlsPage: no action named '", rows[row]->action, "'");
  }
  if (btnReset) btnReset->onClick.AddListener([this] { ResetToDefaults(); });
}

void ControlsPage::OnEnable() {
  if (txtMessage) txtMessage->text.clear();
  ShowRows();
}

void ControlsPage::OnDisable() { StopListening(); }

std::optional<qv::InputAction> ControlsPage::ActionOf(size_t row) const {
  return rows[row] ? qv::ActionFromName(rows[row]->action) : std::nullopt;
}

void ControlsPage::Listen(size_t row, bool pad) {
  if (!ActionOf(row)) return;
  // Overwrites a wait already running, so at most one cell waits at a time.
  waiting_ = Wait{row, pad};
  qv::Input::state().CaptureNextPress();
  if (txtMessage) {
    txtMessage->text = qv::LocalizationTable::Current().Get(
        pad ? "Controls/Press a pad button for {ACTION}." : "Controls/Press a key for {ACTION}.",
        {{"ACTION", ActionLabel(*ActionOf(row))}});
  }
  ShowRows();
}

void ControlsPage::StopListening() {
  if (!waiting_) return;
  waiting_.reset();
  qv::Input::state().CancelCapture();
  // Discards a press that was captured but not yet read; otherwise a later wait could take it as
  // its own answer.
  qv::Input::state().TakeCapturedPress();
  if (txtMessage) txtMessage->text.clear();
  ShowRows();
}

void ControlsPage::Update() {
  if (!waiting_) return;
  // The captured press is checked before the mouse, so a click in the same frame does not throw it
  // away.
  if (std::optional<qv::InputState::CapturedPress> press = qv::Input::state().TakeCapturedPress()) {
    Apply(*press);
  } else if (qv::Input::GetMouseButtonDown(0)) {
    StopListening();
  }
}

// Needs waiting_ set, which Update has checked, and a row with a known action, which Listen has
// checked; both are dereferenced here without a test.
void ControlsPage::Apply(const qv::InputState::CapturedPress& press) {
  const Wait wait = *waiting_;
  waiting_.reset();
  const qv::InputAction action = *ActionOf(wait.row);
  qv::InputBindings bindings = qv::Input::state().bindings();
  qv::BindingChange change;
  if (wait.pad && press.pad) {
    change = bindings.BindPad(action, *press.pad);
  } else if (!wait.pad && press.key != qv::KeyCode::None) {
    change = bindings.BindKey(action, press.key);
  }
  // A press of the other kind never reaches a Bind call, so nothing is installed or saved and the
  // prompt is cleared.
  if (change.changed) {
    qv::Input::state().SetBindings(bindings);
    BindingSave::Save();
    if (txtMessage) txtMessage->text = Describe(bindings, action, change, wait.pad);
  } else if (txtMessage) {
    txtMessage->text.clear();
  }
  ShowRows();
}

void ControlsPage::ResetToDefaults() {
  // Has to come first: it clears the message line, and it ends a wait that would otherwise bind
  // the next press over the defaults.
  StopListening();
  qv::Input::state().SetBindings(qv::InputBindings::Defaults());
  BindingSave::Save();
  if (txtMessage) txtMessage->text = qv::LocalizationTable::Current().Get("Controls/Every control is back to its default.");
  ShowRows();
}

void ControlsPage::ShowRows() {
  const qv::InputBindings& bindings = qv::Input::state().bindings();
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::optional<qv::InputAction> action = ActionOf(row);
    if (!action) continue;
    const bool waitsForKey = waiting_ && waiting_->row == row && !waiting_->pad;
    const bool waitsForPad = waiting_ && waiting_->row == row && waiting_->pad;
    if (rows[row]->keyLabel) {
      rows[row]->keyLabel->text = waitsForKey ? "?" : KeyCaps(bindings[*action].keys);
    }
    if (rows[row]->padLabel) {
      rows[row]->padLabel->text = waitsForPad ? "?" : ButtonCap(bindings[*action].pad);
    }
  }
}

}  // namespace quorvix
