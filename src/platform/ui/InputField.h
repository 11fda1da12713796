#pragma once
// A one-line text entry. A click focuses it; while focused, typed text is appended (up to
// characterLimit code points), Backspace removes the last character, and Return, Escape or a
// press elsewhere ends the edit. The text shows literally in its text component even when that
// one reads rich text, since what a player types must never become markup.
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace qv {

class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string value);  // cut to the limit; listeners hear of a change
  void SetTextWithoutNotify(std::string value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEvent& event) override;
  void OnDeselect() override;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::string text_;
  bool focused_ = false;
};

}  // namespace qv
