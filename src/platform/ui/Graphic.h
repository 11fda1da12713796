#pragma once
// Something the interface draws (an Image or a Text). Raycast targets catch the pointer; others
// let it through to what lies beneath.
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace qv {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = colors::white;
  bool raycastTarget = true;

  // Multiplies the colour when drawn; a Selectable sets it for its state.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  RectTransform* rectTransform() const;

 protected:
  void Awake() override;

 private:
  Color tint_ = colors::white;
};

}  // namespace qv
