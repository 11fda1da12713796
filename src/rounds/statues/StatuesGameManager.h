#pragma once
// The Statues round controller: the race's clock and intro, plus the watcher at the end of the
// course. It turns away to count (green light: everybody runs) and turns round to look (red light:
// whoever moves is shot), faster as the clock runs down; the bots hear each signal with their own
// small delay, and about one in fifty on the wrong side of it.
#include <vector>

#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/ui/Image.h"
#include "rounds/statues/StatuesBullet.h"
#include "rounds/statues/StatuesGameAI.h"
#include "rounds/statues/StatuesGamePlayer.h"

namespace quorvix {

class StatuesGameManager : public GameManager {
 public:
  static constexpr float kFirstSignalSeconds = 5;  // after the scene starts
  static constexpr float kBotTolerance = 0.75f;    // units a bot may move during a red light
  static constexpr float kPlayerTolerance = 1.5f;
  static constexpr float kBlinkStep = 0.375f;      // seconds of each of the light's four blinks
  static constexpr float kDeadEffectSeconds = 3;
  static constexpr int kWrongSidePercent = 2;      // bots that hear a signal on its wrong side
  static constexpr const char* kCountingParameter = "counting";  // the watcher's animator: turned away

  // The watcher's timing at `a`, 0 with the whole clock left and 1 when it has run out: seconds of
  // its turn, and the means of its counting and looking (each drawn within 10 % of its mean).
  struct Timing {
    float turn;
    float counting;
    float looking;
  };
  static Timing TimingAt(float a);
  // `a` for the round clock's seconds left.
  static float ClockShare(float secondsLeft);

  qv::Ref<qv::Transform> bearTransform;
  qv::Ref<qv::Animator> bearAnimator;
  qv::Ref<qv::ParticlePlayer> psPlayerDeadTemplate;
  qv::Ref<qv::Transform> gunPoint;
  qv::Ref<StatuesBullet> bulletTemplate;
  qv::Ref<qv::Image> imgLight;
  std::string spRedLight;
  std::string spGreenLight;
  qv::Vec3 bearLookingRot{0, 180, 0};
  qv::Vec3 bearCountingRot{0, 0, 0};
  std::vector<qv::Ref<StatuesGameAI>> listAIAlive;
  qv::Ref<StatuesGamePlayer> player;
  bool isGreenLight = true;

  void BroadcastGreenLight(float timeWillAppear);
  void BroadcastRedLine(float timeWillAppear);
  void BearShoot(qv::Transform& target, std::function<void()> onHit);
  void PlayPsPlayerDead(qv::Vec3 position);
  void ShowGuideLight(bool green, float delayTime = 0);

 protected:
  void Start() override;
  void Update() override;

 private:
  qv::Routine WatcherCycle();
  qv::Routine GuideLight(bool green, float delayTime);
  void PlayCountingSound(float seconds);
  void EliminateBot(const qv::Ref<StatuesGameAI>& bot);
  void EliminatePlayer();

  bool watching_ = false;  // the cycle has begun: shots may be fired
};

}  // namespace quorvix
