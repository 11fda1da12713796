#include "ui/LocalizedText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(LocalizedText, fields.Add("key", &LocalizedText::key));

void LocalizedText::Update() {
  if (shownRevision != qv::LocalizationTable::Revision()) Show();
}

void LocalizedText::SetKey(const std::string& newKey) {
  if (newKey == key) return;
  key = newKey;
  Show();
}

void LocalizedText::Show() {
  shownRevision = qv::LocalizationTable::Revision();
  if (auto* text = GetComponent<qv::Text>()) text->text = qv::LocalizationTable::Current().Get(key);
}

}  // namespace quorvix
