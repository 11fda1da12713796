/*
 * Turns reported placements into ranks, live counters, banners and finally a scene change.
 * FinishRank is the entry point: on race maps it counts up towards the round's quota, on survival
 * maps it counts down through MultipleSurvivor or SingleSurvivor. The player's result lives in his
 * roster entry, and gold, log and events are read from there, so a path writes the rank before it
 * reports. GameManager's TimeOver flag closes the round, after which FinishRank ignores further
 * placements. A lost round then leads to a revive offer or straight to the next scene.
 */
#include "core/RankManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/GameEventTracker.h"
#include "core/CharacterSpawning.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/Pooler.h"
#include "core/ReviveManager.h"
#include "core/ScenesManager.h"
#include "maps/RoundRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/services/events/EventStream.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"
#include "ui/FPS.h"
#include "ui/UITween.h"

namespace quorvix {

QV_COMPONENT(RankManager, RankManager::AddFields(fields));

namespace {
// These helpers skip a missing sound service or an unbound label or image, so the placing logic
// also runs in a scene without them.
void PlaySound(SoundFX sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(sound);
}

void SetText(const qv::Ref<qv::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void Pop(const qv::Ref<qv::Image>& image) {
  if (image) UITween::Popup(image->transform());
}
}  // namespace

RankManager* RankManager::Instance() {
  // The cached reference is tried first, then the scene is searched, and only then is an object
  // created, so a service set up in the scene wins over a bare new one.
  if (RankManager* existing = _instance.Get()) return existing;
  qv::World& world = qv::World::Current();
  RankManager* found = world.FindObjectOfType<RankManager>();
  if (!found) found = &world.CreateObject("RankManager").AddComponent<RankManager>();
  _instance = found;
  return found;
}

// Resets the round's state, then branches on the kind of map. `isRaceMap` is static and outlives
// the component, so it is read afresh here, and curMap has to be known before RulesOf gives the
// survival cap.
void RankManager::Start() {
  SetText(txtFinished, "0/20");
  if (DestinationManager* destinations = DestinationManager::Instance()) {
    curMap = destinations->currentMap;
    isRaceMap = destinations->IsRaceMap();
  }
  if (ScenesManager* scenes = ScenesManager::Instance()) currentRound = scenes->currentRound;
  playerFinishRank = Properties::kNotPlaced;
  if (!player) player = world().FindObjectOfType<RoundPlayer>();
  qualifiedCount = 0;
  finishers_.clear();
  eliminatedCount = 0;
  // A provisional head count; the survival set-up replaces it with the map's cap or the number of
  // characters spawned.
  playerCount = 50;
  if (isRaceMap) {
    if (LiveRankAlongCourse()) rankCheckSequence = StartRoutine(CheckPlayerRank());
    SetText(txtFinished, std::to_string(qualifiedCount) + (currentRound == 1 ? "/20" : "/10"));
    return;
  }
  if (const int cap = RulesOf(curMap).survivalCap; cap > 0) SurvivalSetup(cap);
}

// Round 3 has no fixed target, so the caller supplies it: MultipleSurvivor and RevivePlayer pass
// 1.
int32_t RankManager::RoundTarget(int32_t round3) const {
  if (currentRound == 1) return kRound1Target;
  if (currentRound == 2) return kRound2Target;
  return round3;
}

// A mutable reference into the roster, with no check: PlayerDataManager must exist and its list
// must reach kPlayerIndex.
Properties& RankManager::PlayerEntry() const {
  return PlayerDataManager::Instance()->DinoList[PlayerDataManager::kPlayerIndex];
}

// The end flag is kept in GameManager, not here. FinishRank, LoseWithRank, CheckPlayerRank and
// PlayerStillPlays test it, so setting it stops both further placements and the live badge.
bool RankManager::RoundOver() const {
  const GameManager* game = GameManager::Instance();
  return game && game->TimeOver;
}

void RankManager::SetTimeOver() const {
  if (GameManager* game = GameManager::Instance()) game->TimeOver = true;
}

// With a cap of 30, round 1 shows "0/10", the 10 that must go to leave 20, and a rank of 30. Other
// rounds show their figures only once the characters exist.
void RankManager::SurvivalSetup(int32_t max) {
  if (imgFinishCount) imgFinishCount->sprite = spDeathFinish;
  if (currentRound == 1) {
    playerCount = max;
    SetText(txtFinished, "0/" + std::to_string(max - kRound1Target));
    SetText(txtRank, std::to_string(playerCount));
  }
  StartRoutine(WaitForSpawnedCharacters());
}

// A round-1 field larger than the map's set-up (a map forced into round 1) is counted whole, or
// its eliminations could never leave the round's target.
qv::Routine RankManager::WaitForSpawnedCharacters() {
  while (!Pooler::Instance() || Pooler::Instance()->allDinoPool.empty()) co_await qv::NextFrame();
  const auto spawned = static_cast<int32_t>(Pooler::Instance()->allDinoPool.size());
  if (currentRound == 1) {
    // A field no larger than the cap keeps the figures SurvivalSetup already showed. With a cap of
    // 30 and 50 spawned, the count becomes 50 and the label "0/30".
    if (spawned <= playerCount) co_return;
    playerCount = spawned;
    SetText(txtFinished, "0/" + std::to_string(playerCount - kRound1Target));
  } else {
    playerCount = spawned;
    SetText(txtFinished, currentRound == 3 ? "0/9" : "0/10");
  }
  SetText(txtRank, std::to_string(playerCount));
}

// Once the round is over the badge keeps the place the player was given, not the live one.
qv::Routine RankManager::CheckPlayerRank() {
  while (playerFinishRank == Properties::kNotPlaced && !RoundOver()) {
    PlayerRank = LivePosition();
    SetText(txtRank, std::to_string(PlayerRank));
    co_await qv::WaitSeconds(0.05);
  }
}

int32_t RankManager::LivePosition() const {
  // Finishers are counted here as a block, without the player himself, and skipped in the loop
  // below, so none counts twice. Three bots across the line and four others farther along give 1 +
  // 3 + 4, place 8.
  auto ahead = static_cast<int32_t>(finishers_.size() - finishers_.count(PlayerDataManager::kPlayerIndex));
  Pooler* pooler = Pooler::Instance();
  if (!pooler || !pooler->Player) return 1 + ahead;
  // The player's body moves, not its root: compared like the bots', by the first child, unless the
  // player's character says where it last stood.
  const qv::Transform& playerRoot = pooler->Player->transform();
  const RoundPlayer* standing = pooler->Player->GetComponent<RoundPlayer>();
  const float playerZ = standing ? standing->PlaceOnCourse().z
                                 : (playerRoot.childCount() > 0 ? playerRoot.GetChild(0) : playerRoot).position().z;
  for (const qv::Ref<qv::GameObject>& character : pooler->allDinoPool) {
    // The tag test keeps the player from being compared with himself, and the child test guards
    // GetChild(0) below.
    if (!character || character->CompareTag("Player") || character->transform().childCount() == 0) continue;
    const CharacterSpawning* controller = character->GetComponentInChildren<CharacterSpawning>(true);
    if (controller && finishers_.count(controller->GetIndex())) continue;
    if (character->transform().GetChild(0).position().z > playerZ) ++ahead;
  }
  return 1 + ahead;
}

// Returns 0 once the round is over. On survival maps a report means elimination: the real place
// goes into the roster entry and the caller gets kBeyondQuota. On race maps a finisher within the
// quota gets its finishing place back.
int32_t RankManager::FinishRank(int32_t index) {
  if (RoundOver()) return 0;
  if (!isRaceMap) {
    if (currentRound == 3) {
      SingleSurvivor(index);
    } else {
      MultipleSurvivor(index);
    }
    return kBeyondQuota;
  }
  const int32_t quota = currentRound == 1 ? kRound1Target : kRound2Target;
  qualifiedCount += 1;
  if (qualifiedCount == quota + 1) return kBeyondQuota;
  Properties& entry = PlayerDataManager::Instance()->DinoList[index];
  entry.Rank = qualifiedCount;
  finishers_.insert(index);
  ReportFinish(index, entry.Rank);
  // Tested before the player's own place is stored below, so this click marks characters that
  // finish after him.
  if (playerFinishRank != Properties::kNotPlaced) PlaySound(SoundFX::ClickSound);
  if (entry.Player || index == PlayerDataManager::kPlayerIndex) {
    PlayConfetti();
    // In round 3 the player's arrival ends the round, whatever his place. The ending follows about
    // 2.5 seconds later: 1.5 from LoadEndingAfter and 1 from LoadEnding.
    if (currentRound == 3) {
      playerFinishRank = qualifiedCount;
      SetText(txtRank, std::to_string(playerFinishRank));
      SetTimeOver();
      PlaySound(SoundFX::ClickSound);
      Pop(imgFinishedFlag);
      TurnOffController();
      LogGameOver(std::nullopt);
      ReportRoundOver(true);
      StartRoutine(LoadEndingAfter(1.5f));
    } else if (qualifiedCount <= quota) {
      ShowQualified();
      playerFinishRank = qualifiedCount;
      SetText(txtRank, std::to_string(playerFinishRank));
      ReportRoundOver(true);
    }
  }
  // This has to follow the player's block above. If he is the 20th finisher in round 1, his place
  // must already be 20 here, or GameOver would still read 999 and show him as eliminated.
  if (currentRound != 3 && qualifiedCount == quota) GameOver();
  SetText(txtFinished, std::to_string(qualifiedCount) + "/" + std::to_string(quota));
  return qualifiedCount;
}

// Ends a race round in one of three ways: the player qualified, he lost in round 3, or he missed
// the quota in round 1 or 2 and is offered a revive. An unplaced player still has 999 in
// playerFinishRank, above either quota.
void RankManager::GameOver() {
  const int32_t quota = currentRound == 1 ? kRound1Target : kRound2Target;
  if (currentRound == 3 || playerFinishRank <= quota) {
    TurnOffController();
    // Only round 3 can get here with a rank above the quota. The kill comes before the log because
    // it writes the rank from which the gold is computed.
    if (playerFinishRank > quota) {
      ShowEliminated();
      KillPlayerAtLivePosition();
      PlaySound(SoundFX::ClickSound);
      LogGameOver(GoldForRank(PlayerEntry().Rank));
      ReportRoundOver(false);
    } else {
      // An x scale of 0 is taken to mean that the qualified banner is not showing; only then does
      // the finish flag pop up.
      if (!imgQualified || imgQualified->transform().localScale().x == 0) {
        PlaySound(SoundFX::ClickSound);
        Pop(imgFinishedFlag);
      }
      LogGameOver(std::nullopt);
    }
    if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadTransitScreenWait(3);
  } else {
    TurnOffController();
    ShowEliminated();
    // The place is taken now: the runners who pass the player while the revive offer comes up
    // do not push the summary's rank past the one the badge shows.
    PlayerRank = EliminatedRacePosition();
    SetText(txtRank, std::to_string(PlayerRank));
    // The player's entry is still alive here: RaceFailure kills it only when the offer is refused
    // or cannot be made.
    ToolUtils::DelayFunction(*this, [this] { ShowRevive(&RankManager::RaceFailure); }, 1.7f);
  }
  // This also ends CheckPlayerRank, which would otherwise keep overwriting the PlayerRank fixed
  // above.
  SetTimeOver();
}

// In rounds 1 and 2 a player who did not qualify is placed beyond the quota even when the clock ran
// out with places still free, so no eliminated player shares a qualifier's reward.
int32_t RankManager::EliminatedRacePosition() const {
  const int32_t live = LivePosition();
  // If the clock runs out in round 1 with 8 finishers and the player next in line, his live place
  // is 9 but he is ranked 21.
  return currentRound == 3 ? live : std::max(live, RoundTarget(0) + 1);
}

void RankManager::KillPlayerAtLivePosition() {
  PlayerRank = EliminatedRacePosition();
  KillPlayerAtPlayerRank();
}

// Takes PlayerRank as it stands, so the caller sets it first. GameOver fixes it before the revive
// delay, and LeaveMatch just before calling RaceFailure.
void RankManager::KillPlayerAtPlayerRank() {
  SetText(txtRank, std::to_string(PlayerRank));
  Properties& entry = PlayerEntry();
  entry.Kill();
  entry.Rank = PlayerRank;
  ReportFinish(PlayerDataManager::kPlayerIndex, entry.Rank);
}

void RankManager::RaceFailure() {
  KillPlayerAtPlayerRank();
  PlaySound(SoundFX::ClickSound);
  LogGameOver(GoldForRank(PlayerEntry().Rank));
  ReportRoundOver(false);
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadTransitScreenWait(1);
}

// Places count down from the size of the field. With 24 characters in round 1 the first one out is
// ranked 24 and the label reads "1/4"; the fourth is ranked 21, which leaves 20, and the surviving
// player qualifies.
int32_t RankManager::MultipleSurvivor(int32_t index) {
  const int32_t place = playerCount - eliminatedCount;
  eliminatedCount += 1;
  Properties& entry = PlayerDataManager::Instance()->DinoList[index];
  entry.Rank = place;
  ReportFinish(index, place);
  if (entry.Player || index == PlayerDataManager::kPlayerIndex) {
    // The flag is set before the losing sequence starts, so eliminations reported during its waits
    // no longer change the counters.
    SetTimeOver();
    entry.Kill();
    StartRoutine(LoseSurvivor());
    return place;
  }
  const int32_t target = RoundTarget(1);
  SetText(txtRank, std::to_string(place - 1));
  SetText(txtFinished, std::to_string(eliminatedCount) + "/" + std::to_string(playerCount - target));
  if (place == target + 1) QualifySurvivingPlayer(target);
  return place;
}

// The rank is written first because the log and both events carry it. The player gets the target
// itself as his rank: 20 in round 1, 10 in round 2.
void RankManager::QualifySurvivingPlayer(int32_t target) {
  PlayConfetti();
  PlayerEntry().Rank = target;
  ReportFinish(PlayerDataManager::kPlayerIndex, target);
  LogGameOver(std::nullopt);
  SetTimeOver();
  ReportRoundOver(true);
  ShowQualified();
}

// The round 3 count runs down to a single winner: with 10 characters the first one out is ranked
// 10 and the ninth is ranked 2.
int32_t RankManager::SingleSurvivor(int32_t index) {
  const int32_t place = playerCount - eliminatedCount;
  eliminatedCount += 1;
  Properties& entry = PlayerDataManager::Instance()->DinoList[index];
  entry.Rank = place;
  ReportFinish(index, place);
  if (entry.Player || index == PlayerDataManager::kPlayerIndex) {
    SetTimeOver();
    entry.Kill();
    StartRoutine(LoseSurvivor());
    return place;
  }
  SetText(txtRank, std::to_string(place - 1));
  SetText(txtFinished, std::to_string(eliminatedCount) + "/9");
  // Second place has just gone to someone else, so the player is the last one standing and takes
  // rank 1.
  if (place == 2) {
    PlayConfetti();
    PlayerEntry().Rank = 1;
    ReportFinish(PlayerDataManager::kPlayerIndex, 1);
    ReportRoundOver(true);
    StartRoutine(WinSingleSurvivor());
    SetTimeOver();
  }
  return place;
}

void RankManager::WinSoccerMap(int32_t playerRank) {
  PlayerRank = playerRank;
  PlayConfetti();
  PlayerEntry().Rank = playerRank;
  ReportFinish(PlayerDataManager::kPlayerIndex, playerRank);
  ReportRoundOver(true);
  // The gold is worked out from the entry's rank after this routine's pause, so the rank has to be
  // in place by now.
  StartRoutine(WinSingleSurvivor());
  SetTimeOver();
}

void RankManager::LoseWithRank(int32_t playerRank) {
  if (RoundOver()) return;
  PlayerRank = playerRank;
  Properties& entry = PlayerEntry();
  entry.Rank = playerRank;
  entry.Kill();
  ReportFinish(PlayerDataManager::kPlayerIndex, playerRank);
  SetTimeOver();
  StartRoutine(LoseSurvivor());
}

// The loss is reported here so that the rounds which start this themselves are on record too.
qv::Routine RankManager::LoseSurvivor() {
  // The event carries the player's rank and the number alive, so callers set the rank and kill the
  // entry before starting this routine.
  ReportRoundOver(false);
  TurnOffController();
  co_await qv::WaitSeconds(1.5);
  PlaySound(SoundFX::ClickSound);
  ShowEliminated();
  co_await qv::WaitSeconds(1);
  // Round 3 has no later round to be revived into, so it goes directly to MatchEnd; in the others
  // MatchEnd runs only if the offer falls through.
  if (currentRound == 3) {
    MatchEnd();
  } else {
    ShowRevive(&RankManager::MatchEnd);
  }
}

// A scene tried out without a roster has no player to pause or to take out.
bool RankManager::PlayerStillPlays() const {
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  // PlayerEntry indexes without a check, so the size is tested before it is used below.
  if (!roster || roster->DinoList.size() <= PlayerDataManager::kPlayerIndex) return false;
  return !RoundOver() && playerFinishRank == Properties::kNotPlaced && PlayerEntry().Alive;
}

void RankManager::LeaveMatch() {
  if (!PlayerStillPlays()) return;
  qv::log::Info("The player left the match in round ", currentRound);
  TurnOffController();
  if (isRaceMap) {
    // RaceFailure ranks the player by PlayerRank. Closing the round first also stops the badge
    // routine from replacing that value.
    SetTimeOver();
    PlayerRank = EliminatedRacePosition();
    RaceFailure();
    return;
  }
  Properties& entry = PlayerEntry();
  // The same countdown as for an ordinary elimination: with 24 in the field and 3 already out,
  // leaving gives rank 21.
  entry.Rank = playerCount - eliminatedCount;
  eliminatedCount += 1;
  entry.Kill();
  PlayerRank = entry.Rank;
  ReportFinish(PlayerDataManager::kPlayerIndex, entry.Rank);
  ReportRoundOver(false);
  SetTimeOver();
  MatchEnd();
}

void RankManager::MatchEnd() {
  LogGameOver(GoldForRank(PlayerEntry().Rank));
  ScenesManager* scenes = ScenesManager::Instance();
  if (!scenes) return;
  if (currentRound == 3) {
    scenes->LoadEnding(1);
  } else {
    scenes->LoadTransitScreen();
  }
}

qv::Routine RankManager::WinSingleSurvivor() {
  TurnOffController();
  co_await qv::WaitSeconds(1.5);
  LogGameOver(GoldForRank(PlayerEntry().Rank));
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadEnding(1);
}

qv::Routine RankManager::LoadEndingAfter(float delay) {
  co_await qv::WaitSeconds(delay);
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadEnding(1);
}

// `refusalPath` is what happens without a revive: RaceFailure after a race, MatchEnd after a
// survival or rule-decided loss. With no ReviveManager it runs at once.
void RankManager::ShowRevive(void (RankManager::*refusalPath)()) {
  ReviveManager* revive = ReviveManager::Instance();
  if (!revive) {
    (this->*refusalPath)();
    return;
  }
  // Game time stands still during the offer, so both callbacks must set the scale back to 1. They
  // also capture `this`, so the component has to outlive the panel.
  qv::Time::SetTimeScale(0);
  revive->ShowPanel([this] { RevivePlayer(); },
                    [this, refusalPath] {
                      (this->*refusalPath)();
                      ReviveManager::Instance()->ClosePanel();
                      qv::Time::SetTimeScale(1);
                    });
}

void RankManager::RevivePlayer() {
  ReviveManager::Instance()->ClosePanel();
  qv::Time::SetTimeScale(1);
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // A survival loss has already killed the entry, a missed race quota has not. It is made alive
  // before the roster is cut to the round's target, so that the cut sees the player as living.
  roster->DinoList[PlayerDataManager::kPlayerIndex].Alive = true;
  roster->KillAndKeepNumCharacterAlive(RoundTarget(1));
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadNextLevel(0);
}

void RankManager::TurnOffController() {
  if (player) player->TurnOffControls();
}

void RankManager::ShowQualified() { StartRoutine(ShowQualifiedRoutine()); }

qv::Routine RankManager::ShowQualifiedRoutine() {
  TurnOffController();
  if (imgQualified) UITween::Popup(imgQualified->transform());
  const bool race = isRaceMap;
  const int32_t round = currentRound;
  if (race && player) player->OnQualifiedInRace();
  // On survival maps qualifying already ends the round, so the transit screen is requested here;
  // on race maps the round goes on and GameOver requests it.
  if (!race && round != 3 && ToolUtils::IsInternetAvailable()) {
    if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadTransitScreen();
  }
  co_await qv::WaitSeconds(3);
  if (imgQualified) UITween::PopDown(imgQualified->transform());
}

void RankManager::ShowEliminated() { Pop(imgEliminated); }

void RankManager::PlayConfetti() {
  PlaySound(SoundFX::Confetti);
  for (const auto& effect : ParticleSystem) {
    if (effect) effect->Play();
  }
}

// Ranks 4 to 19 lose 2 gold per place: rank 4 gets 50, rank 5 gets 48 and rank 19 gets 20, which
// meets the flat 20 of ranks 20 to 29.
int32_t RankManager::GoldForRank(int32_t rank) {
  if (rank <= 1) return 300;
  if (rank == 2) return 200;
  if (rank == 3) return 100;
  if (rank <= 19) return 50 - 2 * (rank - 4);
  if (rank <= 29) return 20;
  if (rank <= 39) return 15;
  return 10;
}

// Also stops the frame rate recording. An empty `gold` is passed on as no amount, and the rank is
// whatever the entry holds at the call.
void RankManager::LogGameOver(std::optional<int32_t> gold) const {
  std::optional<int32_t> fps;
  if (FPS* meter = FPS::Instance()) fps = meter->StopRecordAndGetAverageFPS();
  GameEventTracker::LogGameOver(ScenesManager::GetName(), "round" + std::to_string(currentRound), PlayerEntry().Rank,
                                gold, fps);
}

void RankManager::ReportFinish(int32_t index, int32_t rank) const {
  qv::EventStream::Emit("rank", {{"round", currentRound}, {"index", index}, {"rank", rank},
                                 {"player", index == PlayerDataManager::kPlayerIndex}});
}

void RankManager::ReportRoundOver(bool qualified) const {
  qv::EventStream::Emit("round_over", {{"round", currentRound}, {"map", static_cast<int>(curMap)},
                                       {"playerRank", PlayerEntry().Rank}, {"playerQualified", qualified},
                                       {"alive", PlayerDataManager::Instance()->AliveCount()}});
}

}  // namespace quorvix
