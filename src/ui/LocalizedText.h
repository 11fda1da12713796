#pragma once
// Shows the text of `key` in the current language on the Text beside it, and again whenever the
// language changes. Code that writes words into a Text goes through Show, so that they follow the
// language too.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/locale/LocalizationTable.h"

namespace qv {
class Text;
}  // namespace qv

namespace quorvix {

class LocalizedText : public qv::Component {
 public:
  std::string key;

  // Shows another key's text at once, its {NAME}s filled from `parameters`; the same key and
  // parameters again cost nothing.
  void SetKey(const std::string& newKey, qv::LocalizationTable::Parameters newParameters = {});

  // The text's own LocalizedText (added when it has none) shows the key.
  static void Show(qv::Text& text, const std::string& key, qv::LocalizationTable::Parameters parameters = {});

 protected:
  void OnEnable() override { Show(); }
  void Update() override;

 private:
  void Show();
  qv::LocalizationTable::Parameters parameters;
  uint64_t shownRevision = 0;
};

}  // namespace quorvix
