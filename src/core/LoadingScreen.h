#pragma once
// The full-screen loading screen of start-up: shows the progress of a held scene load, waits for
// the remote values (or 5 s) and its own "Show" animation, fades out and releases the scene once
// it has been shown for MIN_TIME_TO_SHOW.
#include <memory>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Animator;
class Image;
class Text;
}  // namespace qv

namespace quorvix {

class LoadingScreen : public qv::Singleton<LoadingScreen> {
 public:
  static constexpr float MIN_TIME_TO_SHOW = 2.0f;
  static constexpr float kRemoteConfigWaitSeconds = 5.0f;
  static constexpr float kHeldProgress = 0.9f;

  void Configure();
  void Show(std::shared_ptr<qv::AsyncOperation> loadingOperation);
  // Releases the held scene when the screen has been up for MIN_TIME_TO_SHOW, then hides the screen.
  void Hide();
  void SetProgress(float progress);

  std::shared_ptr<qv::AsyncOperation> currentLoadingOperation;
  bool isLoading = false;
  qv::Ref<qv::Image> barFillImage;
  qv::Ref<qv::GameObject> barFillImageParent;
  float barFillAmount = 0;
  qv::Ref<qv::Text> percentLoadedText;
  qv::Ref<qv::Text> txtVersion;
  float timeElapsed = 0;
  bool hideProgressBar = false;
  bool hidePercentageText = false;
  qv::Ref<qv::Animator> animator;
  bool didTriggerFadeOutAnimation = false;

 protected:
  void Initial() override;
  void Update() override;

  // The remote configuration's first fetch has ended.
  virtual bool IsRemoteConfigFetched() const;

 private:
  bool CurrentStateHasPlayedOut() const;
};

}  // namespace quorvix
