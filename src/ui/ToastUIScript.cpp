/*
 * Swaps the message in one shared text and hides its holder after a wait. Both static entry points
 * go through Instance(), and the delayed one ends in the same Show as the immediate one.
 */
#include "ui/ToastUIScript.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(ToastUIScript,
             fields.Add("goHolder", &ToastUIScript::goHolder).Add("txtContent", &ToastUIScript::txtContent));

void ToastUIScript::ShowToast(const std::string& sToast) {
  if (ToastUIScript* toast = Instance()) toast->Show(sToast);
}

void ToastUIScript::ShowToast(const std::string& sToast, float timeDelay) {
  if (ToastUIScript* toast = Instance()) toast->StartRoutine(toast->ShowAfter(sToast, timeDelay));
}

void ToastUIScript::Show(const std::string& sToast) {
  // Off and on again restarts the holder's appear animation.
  if (goHolder) goHolder->SetActive(false);
  if (txtContent) txtContent->text = sToast;
  qv::log::Info("ToastUI: ", sToast);
  if (goHolder) goHolder->SetActive(true);
  // Without this the earlier toast's timer would cut the new one short: shown 2 s after another,
  // it would vanish after 0.5 s.
  StopRoutine(pendingHide);
  pendingHide = StartRoutine(HideAfter(kShowSeconds));
}

qv::Routine ToastUIScript::HideAfter(float seconds) {
  co_await qv::WaitRealSeconds{seconds};
  if (goHolder) goHolder->SetActive(false);
}

// The text is taken by value because the routine outlives the caller's string.
qv::Routine ToastUIScript::ShowAfter(std::string sToast, float seconds) {
  co_await qv::WaitRealSeconds{seconds};
  Show(sToast);
}

}  // namespace quorvix
