/*
 * Holds the process's current store and creates an in-memory one when Current finds none.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/prefs/MemoryPrefsStore.h"

namespace qv {
namespace {

// Built on the first call, so even code running during static initialisation can use it.
std::unique_ptr<PrefsStore>& CurrentStore() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore& PrefsStore::Current() {
  std::unique_ptr<PrefsStore>& store = CurrentStore();
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  return *store;
}

void PrefsStore::SetCurrent(std::unique_ptr<PrefsStore> store) { CurrentStore() = std::move(store); }

}  // namespace qv
