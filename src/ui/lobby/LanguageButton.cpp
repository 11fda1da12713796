/*
 * Switches the interface language when its button is pressed, stores the choice in preferences,
 * and keeps a check mark in step with the language in use.
 */
#include "ui/lobby/LanguageButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "profile/KeyGame.h"

namespace quorvix {

QV_COMPONENT(LanguageButton, fields.Add("code", &LanguageButton::code).Add("goCheck", &LanguageButton::goCheck));

void LanguageButton::Awake() {
  if (auto* button = GetComponent<qv::Button>()) button->onClick.AddListener([this] { Choose(); });
}

void LanguageButton::Choose() {
  const qv::LocalizationTable& current = qv::LocalizationTable::Current();
  // Pressing the language already in use neither reloads the table nor writes the preference.
  if (current.Language() == code) return;
  qv::LocalizationTable::SetCurrent(qv::LocalizationTable::Load(current.Directory(), code));
  qv::PrefsStore::Current().SetString(KeyGame::LANGUAGE, code);
  qv::log::Info("Interface texts: ", qv::LocalizationTable::Current().Language(), " (chosen in the settings)");
}

// Asking the current table each frame lets the mark clear itself when another button changes the
// language.
void LanguageButton::LateUpdate() {
  if (goCheck) goCheck->SetActive(qv::LocalizationTable::Current().Language() == code);
}

}  // namespace quorvix
