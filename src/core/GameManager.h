#pragma once
// The round controller: the intro (map description, round label, 3-2-1, "GO!"), the round clock
// (90 s down on race maps, up elsewhere) and whether the round runs. Soccer, Statues and Crown
// Steal derive their own controllers from it.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quorvix {

class LeaderboardSync;
class UserScore;

class GameManager : public qv::Component {
 public:
  static constexpr float kRaceSeconds = 90;

  // The scene's controller; a new object "GameManager" carries one when the scene has none.
  static GameManager* Instance();

  void StartGame();
  // True before "GO!" and while the connection is lost: bots, obstacles and the player hold still.
  bool RoundStarting() const;
  bool RoundFinish() const { return TimeOver; }

  // Minutes and seconds, "{0}:{1:00}", both clamped at zero: 65.4 s is "1:05".
  static std::string FormatClock(float seconds);

  // The one-time merge of the cloud record into the local profile: the larger trophies, level and
  // gold win; the name prefers whichever side is not the default.
  static void SyncDataLeaderboardWithLocal(const UserScore& userScore, LeaderboardSync& leaderboard);

  // The rounds' own controllers register with this: QV_COMPONENT(Variant, GameManager::AddFields(fields)).
  template <typename Owner>
  static qv::FieldSet<Owner>& AddFields(qv::FieldSet<Owner>& fields) {
    return fields.Add("txtCountDown", &GameManager::txtCountDown)
        .Add("txtRoundTimer", &GameManager::txtRoundTimer)
        .Add("txtRounds", &GameManager::txtRounds)
        .Add("rectMapDesc", &GameManager::rectMapDesc);
  }

  qv::Ref<qv::Text> txtCountDown;
  qv::Ref<qv::Text> txtRoundTimer;
  qv::Ref<qv::Text> txtRounds;
  qv::Ref<qv::RectTransform> rectMapDesc;
  bool waitingForStart = true;
  bool TimeOver = false;
  float time = 0;
  // Countdown colours: index 0 for "1", 1 for "2", 2 for "3".
  std::array<qv::Color, 3> a = {qv::Color{1, 235.f / 255.f, 4.f / 255.f, 1}, qv::Color{1, 0.64f, 0, 1},
                                qv::Color{1, 0, 0, 1}};
  bool raceMap = false;

 protected:
  void Start() override;
  void Update() override;
  // What every round controller's scene-start step does, also one that replaces the base's: it
  // becomes the scene's controller and the round's frame rate is recorded from here on.
  void BeginRound();

 private:
  qv::Routine IntroSequence();
  void ShowClock();
  void ShowCount(int number);

  static inline qv::Ref<GameManager> _instance;
};

}  // namespace quorvix
