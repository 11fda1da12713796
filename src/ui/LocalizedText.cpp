/*
 * Keeps a Text in step with its key, parameters and language. Each Show records the table revision
 * it used, and Update shows again only when that has moved on.
 */
#include "ui/LocalizedText.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(LocalizedText, fields.Add("key", &LocalizedText::key));

void LocalizedText::Update() {
  if (shownRevision != qv::LocalizationTable::Revision()) Show();
}

void LocalizedText::SetKey(const std::string& newKey, qv::LocalizationTable::Parameters newParameters) {
  // DevicePrompt calls this every frame, so an unchanged request returns before any lookup.
  if (newKey == key && newParameters == parameters) return;
  key = newKey;
  parameters = std::move(newParameters);
  Show();
}

void LocalizedText::Show(qv::Text& text, const std::string& key, qv::LocalizationTable::Parameters parameters) {
  auto* localized = text.GetComponent<LocalizedText>();
  if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
  localized->SetKey(key, std::move(parameters));
}

void LocalizedText::Show() {
  // Recorded even without a Text beside it, so Update does not try again each frame.
  shownRevision = qv::LocalizationTable::Revision();
  if (auto* text = GetComponent<qv::Text>()) text->text = qv::LocalizationTable::Current().Get(key, parameters);
}

}  // namespace quorvix
