#pragma once
// The desktop's picture of the local provider's sponsored video: a full-screen stand-in over every
// other canvas while a video plays, with its countdown and, once closing is allowed, a close button.
// Real ad networks draw their own video, so with another provider current it stays hidden.
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Button;
class GameObject;
class Image;
class LocalAdMediation;
class Text;
}  // namespace qv

namespace quorvix {

class SponsoredVideoOverlay : public qv::Singleton<SponsoredVideoOverlay> {
 public:
  qv::Ref<qv::GameObject> container;
  qv::Ref<qv::Text> txtCountDown;  // whole seconds left, rounded up
  qv::Ref<qv::Image> imgProgress;  // horizontal fill: the part of the video played
  qv::Ref<qv::Button> btnClose;
  qv::Ref<qv::Button> btnVideo;  // the video area: a tap is the viewer's click on the video

 protected:
  void Initial() override;
  void Start() override;
  // Late, so the frame draws the provider as this frame's update left it.
  void LateUpdate() override;

 private:
  static qv::LocalAdMediation* Provider();
  void Refresh();
};

}  // namespace quorvix
