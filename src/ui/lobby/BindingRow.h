#pragma once
// One row of the controls page: the action's name, a button showing its keys and one showing its
// pad button. Pressing either asks the page to wait for the next key or pad button.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class Text;
}  // namespace qv

namespace quorvix {

class BindingRow : public qv::Component {
 public:
  std::string action;  // as ActionFromName reads it: "jump", "run-forward", ...
  qv::Ref<qv::Button> keyButton;
  qv::Ref<qv::Text> keyLabel;
  qv::Ref<qv::Button> padButton;
  qv::Ref<qv::Text> padLabel;
};

}  // namespace quorvix
