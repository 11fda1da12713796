/*
 * Edits a UTF-8 string in whole code points and keeps the field's focus in step with the
 * UiSystem's selection. Update collects a frame's typing in a copy and passes it to SetText once,
 * so listeners hear of one change at most per frame; LateUpdate then copies the result to the
 * visible text and placeholder. Clicks, deselection, keys and disabling all end up in the activate
 * and deactivate pair, whose focused_ checks make repeated calls harmless.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiSystem.h"

namespace qv {

QV_COMPONENT(InputField, fields.Add("interactable", &Selectable::interactable)
                             .Add("targetGraphic", &Selectable::targetGraphic)
                             .Add("normalColor", &Selectable::normalColor)
                             .Add("highlightedColor", &Selectable::highlightedColor)
                             .Add("pressedColor", &Selectable::pressedColor)
                             .Add("disabledColor", &Selectable::disabledColor)
                             .Add("textComponent", &InputField::textComponent)
                             .Add("placeholder", &InputField::placeholder)
                             .Add("characterLimit", &InputField::characterLimit));

namespace {

// In UTF-8 the bytes after a character's first have the top bits 10, so counting the other bytes
// counts code points: "é" is C3 A9, and only C3 counts.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePointCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

// The end of the first `limit` code points.
size_t CutPosition(const std::string& text, int limit) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // Stops at the first byte past the limit, so no character is split: with limit 2, "aéb" (61 C3
    // A9 62) is cut at 3.
    if (seen == limit) return i;
    ++seen;
  }
  return text.size();
}

void RemoveLastCodePoint(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

bool IsControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

void InputField::SetText(std::string value) {
  std::string previous = text_;
  SetTextWithoutNotify(std::move(value));
  // Compared after the cut, so typing that the limit removes entirely raises no event.
  if (text_ != previous) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
  if (characterLimit > 0) value.resize(CutPosition(value, characterLimit));
  text_ = std::move(value);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  if (UiSystem* system = world().GetSystem<UiSystem>()) system->Select(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before Select, so if deselecting calls back through OnDeselect, the check above
  // returns and onEndEdit fires once.
  focused_ = false;
  // Looked up, not created: this also runs while the world is being torn down.
  UiSystem* system = world().GetSystem<UiSystem>();
  if (system && system->selected() == this) system->Select(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  std::string edited = text_;
  const std::string& typed = Input::inputString();
  for (size_t i = 0; i < typed.size();) {
    size_t end = i + 1;
    while (end < typed.size() && IsContinuationByte(typed[end])) ++end;
    // Counted on the copy, because several characters can arrive in one frame and each must see
    // those before it.
    bool full = characterLimit > 0 && CodePointCount(edited) >= characterLimit;
    if (!full && !IsControl(typed[i])) edited.append(typed, i, end - i);
    i = end;
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCodePoint(edited);
  SetText(std::move(edited));
  // Comes after SetText so that onEndEdit receives what was typed in this same frame.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (textComponent) textComponent->text = textComponent->richText ? RichText::Escape(text_) : text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace qv
