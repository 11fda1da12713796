/*
 * Turns presses on the display page into edits of the stored display settings and draws those
 * settings back onto the controls. The listeners added in Awake go through ChangeDisplay, which
 * hands a whole edited copy to DisplaySave. The page keeps no settings of its own: Show reads them
 * afresh when the page is enabled and after a step of the preset or the sensitivity.
 */
#include "ui/lobby/DisplayPage.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/DisplaySave.h"

namespace quorvix {

QV_COMPONENT(DisplayPage, fields.Add("toggleFullScreen", &DisplayPage::toggleFullScreen)
                              .Add("btnPreset", &DisplayPage::btnPreset)
                              .Add("txtPreset", &DisplayPage::txtPreset)
                              .Add("btnSensitivity", &DisplayPage::btnSensitivity)
                              .Add("txtSensitivity", &DisplayPage::txtSensitivity)
                              .Add("toggleInvertX", &DisplayPage::toggleInvertX)
                              .Add("toggleInvertY", &DisplayPage::toggleInvertY));

namespace {

// The edit works on a copy of the full settings, so a listener changes one field and the others
// are passed on as they were.
template <typename Edit>
void ChangeDisplay(Edit edit) {
  DisplaySettings settings = DisplaySave::settings();
  edit(settings);
  DisplaySave::Change(settings);
}

GraphicsPreset NextPreset(GraphicsPreset preset) {
  switch (preset) {
    case GraphicsPreset::Low: return GraphicsPreset::Medium;
    case GraphicsPreset::Medium: return GraphicsPreset::High;
    case GraphicsPreset::High: return GraphicsPreset::Low;
  }
  return GraphicsPreset::High;
}

const char* PresetLabel(GraphicsPreset preset) {
  switch (preset) {
    case GraphicsPreset::Low: return "Display/LOW";
    case GraphicsPreset::Medium: return "Display/MEDIUM";
    case GraphicsPreset::High: return "Display/HIGH";
  }
  return "Display/HIGH";
}

}  // namespace

float DisplayPage::NextSensitivity(float current) {
  for (float step : kSensitivitySteps) {
    // The margin of 0.001 keeps a value a hair under its step from landing on that same step
    // again. 1 gives 1.25, 0.6 gives 0.75, and 2 finds nothing larger and falls through to 0.5.
    if (step > current + 1e-3f) return step;
  }
  return kSensitivitySteps[0];
}

void DisplayPage::Awake() {
  if (toggleFullScreen) {
    toggleFullScreen->onValueChanged.AddListener([](bool on) { ChangeDisplay([on](DisplaySettings& s) { s.fullScreen = on; }); });
  }
  if (toggleInvertX) {
    toggleInvertX->onValueChanged.AddListener([](bool on) { ChangeDisplay([on](DisplaySettings& s) { s.invertX = on; }); });
  }
  if (toggleInvertY) {
    toggleInvertY->onValueChanged.AddListener([](bool on) { ChangeDisplay([on](DisplaySettings& s) { s.invertY = on; }); });
  }
  if (btnPreset) {
    btnPreset->onClick.AddListener([this] {
      ChangeDisplay([](DisplaySettings& s) { s.preset = NextPreset(s.preset); });
      Show();
    });
  }
  if (btnSensitivity) {
    btnSensitivity->onClick.AddListener([this] {
      ChangeDisplay([](DisplaySettings& s) { s.cameraSensitivity = NextSensitivity(s.cameraSensitivity); });
      Show();
    });
  }
}

void DisplayPage::Show() {
  const DisplaySettings& settings = DisplaySave::settings();
  // Set without notifying, since the toggles' own listeners would otherwise store the settings
  // again just for being shown.
  if (toggleFullScreen) toggleFullScreen->SetIsOnWithoutNotify(settings.fullScreen);
  if (toggleInvertX) toggleInvertX->SetIsOnWithoutNotify(settings.invertX);
  if (toggleInvertY) toggleInvertY->SetIsOnWithoutNotify(settings.invertY);
  if (txtPreset) txtPreset->text = qv::LocalizationTable::Current().Get(PresetLabel(settings.preset));
  // Adding 0.5 before the cast rounds to the nearest percent: 0.75 gives 75.5, which is cut to
  // "75%".
  if (txtSensitivity) txtSensitivity->text = std::to_string(static_cast<int>(settings.cameraSensitivity * 100 + 0.5f)) + "%";
}

}  // namespace quorvix
