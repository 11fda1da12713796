#pragma once
// The toast line: a short message that shows for 2.5 s of real time. One instance for the
// process; without it toasts are dropped.
#include <string>

#include "platform/engine/Singleton.h"

namespace qv {
class GameObject;
class Text;
}  // namespace qv

namespace quorvix {

class ToastUIScript : public qv::Singleton<ToastUIScript> {
 public:
  static constexpr float kShowSeconds = 2.5f;

  // A newer toast replaces the one showing and gets the full time of its own.
  static void ShowToast(const std::string& sToast);
  // The same toast after timeDelay real seconds.
  static void ShowToast(const std::string& sToast, float timeDelay);

  qv::Ref<qv::GameObject> goHolder;  // a child: hiding it must not stop this object's timers
  qv::Ref<qv::Text> txtContent;

 private:
  void Show(const std::string& sToast);
  qv::Routine HideAfter(float seconds);
  qv::Routine ShowAfter(std::string sToast, float seconds);

  qv::RoutineId pendingHide = 0;
};

}  // namespace quorvix
