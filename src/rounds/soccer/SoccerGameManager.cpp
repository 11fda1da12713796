/*
 * Keeps the score of a Soccer round and carries each goal through to the result. Start launches a
 * routine that later gives the pooled characters a record in their side's list. OnTeamScored then
 * credits the toucher's record, raises the side's score and runs the notice, ranking, texts and
 * win check in turn. Ranking must precede the last two, since both use currentPlayerRank. A
 * toucher is matched to its record by object identity, so a record has to hold the same object
 * that is reported to the ball: for a bot, the one carrying its brain.
 */
#include "rounds/soccer/SoccerGameManager.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "core/PlayerDataManager.h"
#include "core/Pooler.h"
#include "core/RankManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RichText.h"
#include "profile/SettingSave.h"
#include "rounds/soccer/SoccerAI.h"
#include "rounds/soccer/SoccerAIController.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(SoccerGameManager, GameManager::AddFields(fields)
                                    .Add("player", &SoccerGameManager::player)
                                    .Add("confettiGoalOrange", &SoccerGameManager::confettiGoalOrange)
                                    .Add("confettiGoalBlue", &SoccerGameManager::confettiGoalBlue)
                                    .Add("txtPlayerRank", &SoccerGameManager::txtPlayerRank)
                                    .Add("txtPlayerScored", &SoccerGameManager::txtPlayerScored)
                                    .Add("txtBlueTeamScored", &SoccerGameManager::txtBlueTeamScored)
                                    .Add("txtOrangeTeamScored", &SoccerGameManager::txtOrangeTeamScored)
                                    .Add("notifyScoreTransform", &SoccerGameManager::notifyScoreTransform)
                                    .Add("txtNameScored", &SoccerGameManager::txtNameScored)
                                    .Add("txtScored", &SoccerGameManager::txtScored)
                                    .Add("colorBlueTeam", &SoccerGameManager::colorBlueTeam)
                                    .Add("colorOrangeTeam", &SoccerGameManager::colorOrangeTeam)
                                    .Add("teamMarks", &SoccerGameManager::teamMarks));

namespace {

constexpr float kNoticeIn = 0.5f;
constexpr float kNoticeStay = 1.5f;
constexpr float kNoticeOut = 0.3f;

float Now() { return static_cast<float>(qv::Time::GameTime()); }

SoccerAIController* BotControllerOf(const qv::GameObject& go) {
  return go.GetComponentInChildren<SoccerAIController>(true);
}

}  // namespace

void SoccerGameManager::Start() {
  BeginRound();
  // For the whole process: nothing sets it back.
  qv::PhysicsSystem::Of(world()).physics().SetGravity(kWorldGravity);
  if (!player) player = world().FindObjectOfType<ExamplePlayer>(true);
  // Scaled to nothing, the notice stays out of sight until the first goal.
  if (notifyScoreTransform) notifyScoreTransform->SetLocalScale(qv::Vec3(0));
  StartRoutine(BuildRecords());
}

qv::Routine SoccerGameManager::BuildRecords() {
  // The lists stay empty during the wait; a goal in that time still counts for the side but is
  // credited to nobody.
  for (std::vector<ScoreRecord>& list : listAllTeamScoredRecord) list.clear();
  co_await qv::WaitSeconds{kRecordsDelay};
  // Found, not created: a spawner made now would spawn the round again.
  const Pooler* pooler = world().FindObjectOfType<Pooler>(true);
  if (!pooler) co_return;
  for (const qv::Ref<qv::GameObject>& character : pooler->allDinoPool) {
    if (character) AddRecord(*character);
  }
}

// The tag marks a bot, whose brain is looked up below the character; the player's input is looked
// up from the character through its parents. A character with neither gets no record, and one
// without a body gets a record but no team mark.
void SoccerGameManager::AddRecord(qv::GameObject& character) {
  qv::GameObject* go = nullptr;
  int teamId = 0;
  qv::Transform* body = nullptr;
  if (character.CompareTag("DInos")) {
    SoccerAI* brain = character.GetComponentInChildren<SoccerAI>(true);
    if (!brain) return;
    go = &brain->gameObject();
    teamId = brain->teamId;
    if (brain->Characters) body = &brain->Characters->transform();
  } else if (ExamplePlayer* input = character.GetComponentInParent<ExamplePlayer>()) {
    go = &input->gameObject();
    teamId = input->teamId;
    if (input->Character) body = &input->Character->transform();
  }
  // The team id indexes the two record lists, so anything but 0 or 1 has to stop here.
  if (!go || teamId < 0 || teamId > 1) return;
  listAllTeamScoredRecord[teamId].push_back({go, 0, Now()});
  if (body) WearTeamMark(*body, teamId);
}

// The copy is a child of the body and moves with it. A side with no entry in teamMarks, or an
// empty one, wears nothing.
void SoccerGameManager::WearTeamMark(qv::Transform& body, int teamId) {
  if (teamId >= static_cast<int>(teamMarks.size()) || !teamMarks[teamId]) return;
  qv::GameObject& mark = *teamMarks[teamId];
  qv::GameObject& worn = world().Instantiate(mark, &body);
  worn.transform().SetLocalPosition({0, kTeamMarkHeight, 0});
  worn.SetActive(true);
}

// The pointer leads into a vector that AddRecord grows and UpdateRank sorts, so use it at once and
// do not keep it across either call.
SoccerGameManager::ScoreRecord* SoccerGameManager::GetScoreRecord(const qv::GameObject* go) {
  if (!go) return nullptr;
  for (std::vector<ScoreRecord>& list : listAllTeamScoredRecord) {
    for (ScoreRecord& record : list) {
      if (record.go == go) return &record;
    }
  }
  return nullptr;
}

// Goals once the round is over for the player (the fourth goal, or the player fell off) change
// nothing: the player's result stands.
void SoccerGameManager::OnTeamScored(int teamId, qv::GameObject* lastPlayerTouchBall) {
  if (isGameFinish || TimeOver || teamId < 0 || teamId > 1) return;
  // With no toucher, or one without a record, the side's goal still counts below.
  if (ScoreRecord* record = GetScoreRecord(lastPlayerTouchBall)) {
    record->score += 1;
    record->time = Now();
  }
  teamScore[teamId] += 1;
  if (const qv::Ref<qv::ParticlePlayer>& confetti = teamId == 0 ? confettiGoalOrange : confettiGoalBlue) {
    confetti->Play();
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::Scored);
  ShowNotice(teamId, lastPlayerTouchBall);
  UpdateRank();
  UpdateUI();
  CheckWinLose(teamId);
}

// A record's object carries ExamplePlayer for the player, while a bot's controller is searched for
// from the brain's object down.
std::string SoccerGameManager::ScorerName(qv::GameObject* lastPlayerTouchBall) const {
  if (!lastPlayerTouchBall) return "No Name";
  if (lastPlayerTouchBall->GetComponent<ExamplePlayer>()) return SettingSave::playerData.PlayerName;
  if (const SoccerAIController* bot = BotControllerOf(*lastPlayerTouchBall); bot && bot->properties) {
    return bot->properties->BotName;
  }
  return "No Name";
}

void SoccerGameManager::ShowNotice(int teamId, qv::GameObject* lastPlayerTouchBall) {
  // Two goals in quick succession would otherwise leave two sequences scaling the same transform.
  if (sequenceNotifyScored.IsActive()) sequenceNotifyScored.Kill();
  const qv::Color colour = teamId == 0 ? colorBlueTeam : colorOrangeTeam;
  if (txtNameScored) {
    // Escaped so that markup characters in a name show as text and do not act as tags.
    txtNameScored->text = qv::RichText::Escape(ScorerName(lastPlayerTouchBall));
    txtNameScored->color = colour;
  }
  if (txtScored) txtScored->color = colour;
  if (!notifyScoreTransform) return;
  qv::TweenService& tweens = qv::TweenService::Get();
  // A killed sequence can leave the notice half grown, so each one starts from zero; it then runs
  // 0.5 + 1.5 + 0.3 = 2.3 s.
  notifyScoreTransform->SetLocalScale(qv::Vec3(0));
  sequenceNotifyScored = tweens.Sequence();
  sequenceNotifyScored.Append(tweens.Scale(*notifyScoreTransform, 1.f, kNoticeIn).SetEase(qv::Ease::OutBack))
      .AppendInterval(kNoticeStay)
      .Append(tweens.Scale(*notifyScoreTransform, 0.f, kNoticeOut));
}

// Ranks run on from the leading side into the other: if team 1 leads 2 to 1 and has five records,
// they take ranks 1 to 5 and team 0 starts at 6, even for its scorer. Between two records with 2
// goals each, last credited at 40 s and 55 s, the later comes first. The stable sort keeps full
// ties in their former order.
void SoccerGameManager::UpdateRank() {
  for (std::vector<ScoreRecord>& list : listAllTeamScoredRecord) {
    std::stable_sort(list.begin(), list.end(), [](const ScoreRecord& a, const ScoreRecord& b) {
      return a.score != b.score ? a.score > b.score : a.time > b.time;
    });
  }
  // Level scores put team 0 first.
  const int leading = teamScore[0] < teamScore[1] ? 1 : 0;
  int rank = 1;
  for (int team : {leading, 1 - leading}) {
    for (const ScoreRecord& record : listAllTeamScoredRecord[team]) {
      // Taken before the check, so a record whose object is gone still uses up its rank.
      const int given = rank++;
      if (!record.go) continue;
      if (record.go->GetComponent<ExamplePlayer>()) {
        currentPlayerRank = given;
        currentPlayerScored = record.score;
        if (RankManager* ranks = RankManager::Instance()) ranks->PlayerRank = given;
        if (PlayerDataManager* roster = PlayerDataManager::Instance()) {
          roster->DinoList[PlayerDataManager::kPlayerIndex].Rank = given;
        }
      } else if (SoccerAIController* bot = BotControllerOf(*record.go); bot && bot->properties) {
        bot->properties->Rank = given;
      }
    }
  }
}

void SoccerGameManager::UpdateUI() {
  if (txtOrangeTeamScored) txtOrangeTeamScored->text = std::to_string(teamScore[1]);
  if (txtBlueTeamScored) txtBlueTeamScored->text = std::to_string(teamScore[0]);
  if (txtPlayerRank) txtPlayerRank->text = std::to_string(currentPlayerRank);
  if (txtPlayerScored) txtPlayerScored->text = std::to_string(currentPlayerScored);
}

// Only the side that just scored can have reached the limit, so the other is not checked. The flag
// is set before the rank manager is looked up, so later goals are ignored even without one. If no
// player was found, the round ends through LoseWithRank.
void SoccerGameManager::CheckWinLose(int teamId) {
  if (teamScore[teamId] < maxScoreFinishGame) return;
  isGameFinish = true;
  RankManager* ranks = RankManager::Instance();
  if (!ranks) return;
  if (player && teamId == player->teamId) {
    ranks->WinSoccerMap(currentPlayerRank);
  } else {
    ranks->LoseWithRank(currentPlayerRank);
  }
}

}  // namespace quorvix
