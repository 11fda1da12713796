#pragma once
// Asks for a store rating at most once every three days and never again once the player rated or
// said never. The first time it is the platform's native review; later it is the game's own dialog.
// One instance for the process; it survives scene loads.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class RateMeDialog : public qv::Singleton<RateMeDialog> {
 public:
  static constexpr const char* RATE_ME_NEVER_SHOW = "RATE_ME_NEVER_SHOW";
  static constexpr const char* LAST_TIME_SHOW_RATE = "LAST_TIME_SHOW_RATE";
  static constexpr const char* IS_SHOWED_NATIVE_RATE = "IS_SHOWED_NATIVE_RATE";
  static constexpr int64_t kSecondsBetweenPrompts = 259200;
  static constexpr const char* kNativeReviewClass = "com.telvane.utils.appreview.TelvaneInappReview";
  static constexpr const char* kNativeReviewMethod = "RequestStoreReview";
  static constexpr const char* kNativeReviewCallback = "OnAndroidRatingDialogCallback";
  static constexpr const char* kApplicationIdentifier = "com.quorvix.game";

  static std::string StorePageUrl() { return std::string("market://details?id=") + kApplicationIdentifier; }

  void ShowRateDialog();
  void RateMeInStore();
  void CloseRateDialog();
  // The native review's answer; only logged.
  void OnAndroidRatingDialogCallback(const std::string& userAction);

  qv::Ref<qv::GameObject> goContainer;
  qv::Ref<qv::GameObject> popup;
  qv::Ref<qv::Button> btnRate;
  qv::Ref<qv::Button> btnNotNow;
  qv::Ref<qv::Button> btnNever;

 protected:
  void Initial() override;

 private:
  void OnClickRate();
  void OnClickNever();
};

}  // namespace quorvix
