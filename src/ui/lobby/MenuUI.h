#pragma once
// The lobby: its counter follows the gold balance, and the play button clears the screen, sinks
// the turntable character and starts a match.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "profile/Event.h"

namespace qv {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class RotateShowCse;

class MenuUI : public qv::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideEdgeFactor = 1.5f;
  static constexpr float kSinkDelaySeconds = 0.5f;
  static constexpr float kSinkSeconds = 0.5f;
  static constexpr float kSinkHeight = -5;
  static constexpr float kLoadDelaySeconds = 0.8f;
  static constexpr float kGoldCountSeconds = 1;

  // Ignored while a match is already starting.
  void Starting();

  qv::Ref<qv::Transform> Parent;
  qv::Ref<RotateShowCse> playerRotateScript;
  qv::Ref<qv::GameObject> goShadow;
  qv::Ref<qv::Button> StartBtn;
  qv::Ref<qv::RectTransform> CanvasR;
  qv::Ref<qv::GameObject> goBtnChangeName;
  qv::Ref<qv::Text> txtGoldAmount;

  bool starting = false;
  int32_t totalGold = 0;
  int32_t currentGoldUI = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTotalCoinChanged(int32_t total);
  void SlideOut(qv::RectTransform& element) const;
  void WriteGold();

  Event<int32_t>::ListenerId coinListener = 0;
};

}  // namespace quorvix
