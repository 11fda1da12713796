#pragma once
// Gives each test a fresh in-memory preference store as the current one.
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"

namespace quorvix::testing {

inline qv::MemoryPrefsStore& InstallMemoryStore() {
  auto store = std::make_unique<qv::MemoryPrefsStore>();
  qv::MemoryPrefsStore& installed = *store;
  qv::PrefsStore::SetCurrent(std::move(store));
  return installed;
}

}  // namespace quorvix::testing
