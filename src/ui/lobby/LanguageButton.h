#pragma once
// One language of the language panel: pressing it shows the game in that language from now on,
// kept for later runs. Its check mark shows while the language is the current one.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class LanguageButton : public qv::Component {
 public:
  std::string code;  // the file's name in assets/locale, e.g. "fr"
  qv::Ref<qv::GameObject> goCheck;

  void Choose();

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace quorvix
