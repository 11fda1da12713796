#pragma once
// The matchmaking screen: dresses the player's model, counts fake players up to the full field
// while round 1's scene loads behind it, and lets the round in once it is loaded and the device is
// online.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace qv {
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class CountDown : public qv::Component {
 public:
  // The one round scene played by 40 characters.
  static constexpr int kFortyPlayerScene = 7;
  static constexpr float kModelMoveSeconds = 0.6f;
  static constexpr float kReleaseDelaySeconds = 1.5f;
  static constexpr float kHeldProgress = 0.9f;

  qv::Ref<qv::Transform> modelPlayer;
  qv::Ref<qv::Text> txtNumbers;
  qv::Ref<qv::GameObject> goTextMatching;
  qv::Ref<qv::GameObject> goTextStarting;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  qv::Routine LoadSequence();
  qv::Routine CountFakePlayers();

  std::shared_ptr<qv::AsyncOperation> roundLoad;
};

}  // namespace quorvix
