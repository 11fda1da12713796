#pragma once
// The settings panel's controls page: a row per action with its keys and pad button. Pressing a
// row's key (or pad) button waits for the next key (or pad button) and binds it to the action; a
// key another action of the same place holds swaps with the one given up, and the page says so. A
// click elsewhere, or a press of the other kind, stops the wait. Reset puts every default back.
// Every change is stored at once.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/input/InputState.h"

namespace qv {
class Button;
class Text;
}  // namespace qv

namespace quorvix {

class BindingRow;

class ControlsPage : public qv::Component {
 public:
  std::vector<qv::Ref<BindingRow>> rows;
  qv::Ref<qv::Text> txtMessage;
  qv::Ref<qv::Button> btnReset;

  // The page's line after a change: the new binding, or the swap it made.
  static std::string Describe(const qv::InputBindings& after, qv::InputAction action, const qv::BindingChange& change,
                              bool pad);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Wait {
    size_t row;
    bool pad;
  };
  void Listen(size_t row, bool pad);
  void StopListening();
  void Apply(const qv::InputState::CapturedPress& press);
  void ResetToDefaults();
  void ShowRows();
  std::optional<qv::InputAction> ActionOf(size_t row) const;

  std::optional<Wait> waiting_;
};

}  // namespace quorvix
