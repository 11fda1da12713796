#pragma once
// The round's qualification service: places every reported character (race maps in finishing
// order, survival maps in reverse order of elimination), keeps the counters and banners, ends the
// round, offers the failed player a revive in rounds 1 and 2 and hands over to the scene sequencing.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/Properties.h"
#include "core/RoundReports.h"
#include "maps/Map.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {
class Image;
class ParticlePlayer;
class Text;
}  // namespace qv

namespace quorvix {

class RankManager : public qv::Component {
 public:
  // Rounds 1 and 2: finishers that qualify, and characters left when a survival round ends.
  static constexpr int32_t kRound1Target = 20;
  static constexpr int32_t kRound2Target = 10;
  static constexpr int32_t kBeyondQuota = 999;

  // The scene's service, found in the scene or created on a new object named "RankManager".
  static RankManager* Instance();

  int32_t FinishRank(int32_t index);
  void GameOver();
  qv::Routine LoseSurvivor();
  void WinSoccerMap(int32_t playerRank);
  // A round that decides the player's loss by its own rules (Soccer's other side scoring its last
  // goal): the player is out with `playerRank` and the round is over. Ignored once it is over.
  void LoseWithRank(int32_t playerRank);
  int32_t SingleSurvivor(int32_t index);
  int32_t MultipleSurvivor(int32_t index);
  void TurnOffController();
  void ShowQualified();
  void ShowEliminated();
  // The player has not been placed and the round goes on.
  bool PlayerStillPlays() const;
  // The player walks out of the match: eliminated in this round with the rank the round's rules
  // give an eliminated player, and the rewards for it, with no revive offer.
  void LeaveMatch();

  // The round scenes' variants register with this: QV_COMPONENT(Variant, RankManager::AddFields(fields)).
  template <typename Owner>
  static void AddFields(qv::FieldSet<Owner>& fields) {
    fields.Add("txtRank", &RankManager::txtRank)
        .Add("txtFinished", &RankManager::txtFinished)
        .Add("imgEliminated", &RankManager::imgEliminated)
        .Add("imgQualified", &RankManager::imgQualified)
        .Add("imgFinishedFlag", &RankManager::imgFinishedFlag)
        .Add("imgFinishCount", &RankManager::imgFinishCount)
        .Add("spDeathFinish", &RankManager::spDeathFinish)
        .Add("player", &RankManager::player);
  }

  static inline bool isRaceMap = false;

  qv::Ref<qv::Text> txtRank;
  qv::Ref<qv::Text> txtFinished;
  qv::Ref<qv::Image> imgEliminated;
  qv::Ref<qv::Image> imgQualified;
  qv::Ref<qv::Image> imgFinishedFlag;
  qv::Ref<qv::Image> imgFinishCount;
  std::string spDeathFinish;
  qv::Ref<RoundPlayer> player;
  int32_t playerFinishRank = Properties::kNotPlaced;
  int32_t qualifiedCount = 0;
  int32_t eliminatedCount = 0;
  Map curMap = Map::DoorDash;
  int32_t currentRound = 1;
  std::array<qv::Ref<qv::ParticlePlayer>, 2> ParticleSystem;
  int32_t playerCount = 50;
  int32_t PlayerRank = 1;
  qv::RoutineId rankCheckSequence = 0;

 protected:
  void Start() override;

  // Quota on race maps, characters left on survival maps: 20, 10, or `round3` in round 3.
  int32_t RoundTarget(int32_t round3) const;
  Properties& PlayerEntry() const;
  bool RoundOver() const;
  void SetTimeOver() const;
  void ReportFinish(int32_t index, int32_t rank) const;
  void ReportRoundOver(bool qualified) const;
  // Rounds 1 and 2: an elimination has left `target` characters, so the player, still in, goes on.
  virtual void QualifySurvivingPlayer(int32_t target);
  // On race maps the player's live rank is his place along the course, unless the round keeps it.
  virtual bool LiveRankAlongCourse() const { return true; }

 private:
  void SurvivalSetup(int32_t max);
  qv::Routine WaitForSpawnedCharacters();
  qv::Routine CheckPlayerRank();
  // 1 + the characters ahead of the player: every finisher, wherever it stands now (a finished bot
  // that fell respawns behind the line), and the others whose body is farther along the course.
  int32_t LivePosition() const;
  void PlayConfetti();
  void LogGameOver(std::optional<int32_t> gold) const;
  static int32_t GoldForRank(int32_t rank);
  // The live position of a player out of a race, beyond the quota in rounds 1 and 2.
  int32_t EliminatedRacePosition() const;
  void KillPlayerAtLivePosition();
  void KillPlayerAtPlayerRank();
  qv::Routine ShowQualifiedRoutine();
  qv::Routine LoadEndingAfter(float delay);
  qv::Routine WinSingleSurvivor();
  void ShowRevive(void (RankManager::*refusalPath)());
  void RaceFailure();
  void MatchEnd();
  void RevivePlayer();

  std::set<int32_t> finishers_;  // roster indices placed across the line this round

  static inline qv::Ref<RankManager> _instance;
};

}  // namespace quorvix
