#pragma once
// The revive offer: a rewarded video lets a failed player go on. Counts down on real time, because
// game time is stopped while the offer shows, and reports exactly one outcome: revived or declined.
#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Button;
class GameObject;
class Text;
}  // namespace qv

namespace quorvix {

class Popup;

class ReviveManager : public qv::Singleton<ReviveManager> {
 public:
  using Callback = std::function<void()>;

  // Each countdown step is ten ticks; a tick counts only while no video is in progress.
  static constexpr int kTicksPerStep = 10;
  static constexpr float kTickSeconds = 0.12f;  // real seconds

  void ShowPanel(Callback callbackRevive, Callback callbackNoThank);
  void ClosePanel();

  qv::Ref<qv::GameObject> panel;
  qv::Ref<Popup> popup;
  qv::Ref<qv::Button> btnRevive;
  qv::Ref<qv::Button> btnNoThank;
  qv::Ref<qv::Text> txtCountDown;
  Callback callbackRevive;
  Callback callbackNoThank;
  int32_t timeShowDialog = 6;
  bool isShowingReward = false;

 protected:
  void Initial() override;
  void Start() override;

 private:
  qv::Routine CountDown();
  void OnClickRevive();
  void OnClickNoThank();
  void OnRewardCompleted();
};

}  // namespace quorvix
