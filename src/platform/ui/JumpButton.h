#pragma once
// The on-screen jump button: onPress fires when a pointer goes down on it, the Space key or the
// pad's South button is pressed, so game code listens here and does not read them itself.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace qv {

class JumpButton : public Selectable {
 public:
  UiEvent<> onPress;

  bool isHeld() const;  // a pointer on it, Space or South down

  void OnPointerDown(const PointerEvent& event) override;

 protected:
  void Update() override;

 private:
  bool KeyboardFree() const;
};

}  // namespace qv
