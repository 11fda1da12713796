#pragma once
// Shows the text of `key` in the current language on the Text beside it, and again whenever the
// language changes.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace quorvix {

class LocalizedText : public qv::Component {
 public:
  std::string key;

  // Shows another key's text at once; the same key again costs nothing.
  void SetKey(const std::string& newKey);

 protected:
  void OnEnable() override { Show(); }
  void Update() override;

 private:
  void Show();
  uint64_t shownRevision = 0;
};

}  // namespace quorvix
