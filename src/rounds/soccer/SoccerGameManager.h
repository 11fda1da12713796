#pragma once
// The Soccer round controller: the intro and the clock of every round controller (the clock counts
// up without a limit), plus the score. Each goal is credited to the scoring side's last toucher,
// shown in a notice with the scorer's name, and re-ranks everybody: the leading side first, inside
// a side by goals and then by the latest goal. The first side to four goals decides the round.
#include <array>
#include <string>
#include <vector>

#include "characters/ExamplePlayer.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace quorvix {

class SoccerGameManager : public GameManager {
 public:
  static constexpr int maxScoreFinishGame = 4;
  static constexpr qv::Vec3 kWorldGravity{0, -20, 0};
  static constexpr float kRecordsDelay = 1;  // seconds after the scene starts, once all have spawned
  static constexpr float kTeamMarkHeight = 3.3f;  // above a character's feet

  struct ScoreRecord {
    qv::Ref<qv::GameObject> go;
    int score = 0;
    float time = 0;  // game time of the last goal credited, or of the record's creation
  };

  qv::Ref<ExamplePlayer> player;
  qv::Ref<qv::ParticlePlayer> confettiGoalOrange;
  qv::Ref<qv::ParticlePlayer> confettiGoalBlue;
  qv::Ref<qv::Text> txtPlayerRank;
  qv::Ref<qv::Text> txtPlayerScored;
  qv::Ref<qv::Text> txtBlueTeamScored;
  qv::Ref<qv::Text> txtOrangeTeamScored;
  qv::Ref<qv::Transform> notifyScoreTransform;
  qv::Ref<qv::Text> txtNameScored;
  qv::Ref<qv::Text> txtScored;
  qv::Color colorBlueTeam{0.37f, 0.66f, 1, 1};
  qv::Color colorOrangeTeam{1, 0.6f, 0.24f, 1};
  // The shape each side wears above the head (team 0's, team 1's), so that the sides differ by
  // more than colour.
  std::vector<qv::Ref<qv::GameObject>> teamMarks;

  std::array<int, 2> teamScore{0, 0};
  std::array<std::vector<ScoreRecord>, 2> listAllTeamScoredRecord;
  bool isGameFinish = false;
  int currentPlayerRank = 1;
  int currentPlayerScored = 0;
  qv::Tween sequenceNotifyScored;

  // A ball dropped into a pit: a goal for teamId, credited to lastPlayerTouchBall when it has a record.
  void OnTeamScored(int teamId, qv::GameObject* lastPlayerTouchBall);
  // The first record, team 0's list before team 1's, whose object is go; null when none.
  ScoreRecord* GetScoreRecord(const qv::GameObject* go);
  void CheckWinLose(int teamId);
  void UpdateRank();
  void UpdateUI();
  // The record for a character of the pool: the brain's object of a bot, the input object of the
  // player, in its team's list. Called for the whole pool 1 s after the scene starts.
  void AddRecord(qv::GameObject& character);

 protected:
  // Replaces the base's scene start: the clock starts at zero as on every survival map.
  void Start() override;

 private:
  qv::Routine BuildRecords();
  void ShowNotice(int teamId, qv::GameObject* lastPlayerTouchBall);
  std::string ScorerName(qv::GameObject* lastPlayerTouchBall) const;
  void WearTeamMark(qv::Transform& body, int teamId);
};

}  // namespace quorvix
