#include "ui/StorageNotice.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/locale/LocalizationTable.h"
#include "ui/ToastUIScript.h"

namespace quorvix {

QV_COMPONENT(StorageNotice);

void StorageNotice::Update() {
  // The start-up screen covers the toast line; the lobby is the first place the player can read it.
  if (told || world().scenes().activeScene().buildIndex == kStartupSceneIndex) return;
  if (qv::PrefsStore::Current().KeepsValues()) return;
  told = true;
  ToastUIScript::ShowToast(qv::LocalizationTable::Current().Get("Script/Progress cannot be saved"));
}

}  // namespace quorvix
