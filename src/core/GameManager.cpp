/*
 * Runs a round from its intro to its end and, separately, merges a cloud record into the local
 * profile. StartGame launches the intro coroutine, which clears waitingForStart at "GO!"; until
 * then Update leaves the clock alone. On a race map Update also ends the round, by raising
 * TimeOver and calling RankManager. Instance hands out the controller and may have to create a
 * bare one, whose labels are unset, so the code tests each label before using it.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "analytics/GameEventTracker.h"
#include "characters/destination/DestinationManager.h"
#include "core/PlayerDataManager.h"
#include "core/Pooler.h"
#include "core/RankManager.h"
#include "core/ScenesManager.h"
#include "online/LeaderboardSync.h"
#include "core/NetworkChecking.h"
#include "online/UserScore.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/events/EventStream.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiTweens.h"
#include "profile/CoinManager.h"
#include "profile/SettingSave.h"
#include "ui/AudioManager.h"
#include "ui/FPS.h"
#include "ui/LocalizedText.h"

namespace quorvix {

QV_COMPONENT(GameManager, GameManager::AddFields(fields));

namespace {

// The map description's anchored x is tweened to 800 when the intro begins and to -800 after
// "GO!"; its y is kept.
constexpr float kPanelSlide = 800;
constexpr qv::Color kGoColor{0, 1, 0, 1};
constexpr float kPopStep = 0.15f;

// The labels' scale pop: up, down, back to size, a step each.
void Pop(qv::Transform& label) {
  qv::TweenService& tweens = qv::TweenService::Get();
  tweens.Sequence()
      .Append(tweens.Scale(label, 1.2f, kPopStep).SetEase(qv::Ease::Linear))
      .Append(tweens.Scale(label, 0.8f, kPopStep).SetEase(qv::Ease::Linear))
      .Append(tweens.Scale(label, 1.f, kPopStep).SetEase(qv::Ease::Linear));
}

// Ends at scale 0 after 0.4 s, well before the intro deactivates the labels 2 s after starting
// this.
void PopDown(qv::Transform& label) {
  qv::TweenService& tweens = qv::TweenService::Get();
  tweens.Sequence()
      .Append(tweens.Scale(label, 1.2f, 0.1f).SetEase(qv::Ease::Linear))
      .Append(tweens.Scale(label, 0.f, 0.3f).SetEase(qv::Ease::Linear));
}

}  // namespace

GameManager* GameManager::Instance() {
  // The cached reference can still resolve while its object is waiting to be destroyed, so such a
  // controller counts as gone and the lookup below replaces it.
  if (GameManager* existing = _instance.Get(); existing && !existing->gameObject().IsDestroyRequested()) {
    return existing;
  }
  qv::World& world = qv::World::Current();
  GameManager* found = world.FindObjectOfType<GameManager>();
  if (!found) found = &world.CreateObject("GameManager").AddComponent<GameManager>();
  _instance = found;
  return found;
}

// Fractions are dropped, not rounded: 125.7 gives floor(2.095) = 2 and a remainder of 5.7, so
// "2:05". For -3 both parts come out negative and are clamped, giving "0:00".
std::string GameManager::FormatClock(float seconds) {
  const int minutes = std::max(0, static_cast<int>(std::floor(seconds / 60)));
  const int wholeSeconds = std::max(0, static_cast<int>(std::fmod(seconds, 60.f)));
  return std::to_string(minutes) + ":" + (wholeSeconds < 10 ? "0" : "") + std::to_string(wholeSeconds);
}

void GameManager::Start() {
  BeginRound();
  // Must be known before the time is set: it picks the starting value here and the counting
  // direction in Update.
  raceMap = DestinationManager::Instance()->IsRaceMap();
  time = raceMap ? kRaceSeconds : 0;
  ShowClock();
  GameEventTracker::LogScreenViewPlaygame();
}

void GameManager::BeginRound() {
  // A controller that is already cached stays; this one registers itself only when the reference
  // is empty.
  if (!_instance) _instance = this;
  if (FPS* meter = FPS::Instance()) meter->StartRecordFPS();
}

void GameManager::ShowClock() {
  if (txtRoundTimer) txtRoundTimer->text = FormatClock(time);
}

// This can turn true again in mid-round when the connection drops; Update halts the clock on the
// same two conditions.
bool GameManager::RoundStarting() const { return !NetworkChecking::GetInternetStatus() || waitingForStart; }

void GameManager::Update() {
  if (waitingForStart || TimeOver || !NetworkChecking::GetInternetStatus()) return;
  if (raceMap) {
    time -= qv::Time::DeltaTime();
    if (time <= 0) {
      // The last frame's overshoot is cut to 0 and drawn as "0:00". TimeOver goes up before
      // GameOver is called, so code reached from there already sees RoundFinish as true, and later
      // updates return at once.
      time = 0;
      ShowClock();
      TimeOver = true;
      RankManager::Instance()->GameOver();
      return;
    }
  } else {
    time += qv::Time::DeltaTime();
  }
  ShowClock();
}

void GameManager::StartGame() {
  ScenesManager* scenes = ScenesManager::Instance();
  if (txtRounds) LocalizedText::Show(*txtRounds, "Round/ROUND {ROUND}", {{"ROUND", std::to_string(scenes ? scenes->currentRound : 1)}});
  StartRoutine(IntroSequence());
}

void GameManager::ShowCount(int number) {
  if (!txtCountDown) return;
  txtCountDown->text = std::to_string(number);
  // The number must be 1 to 3, since it indexes the three colours directly: 3 takes a[2], 1 takes
  // a[0].
  txtCountDown->color = a[number - 1];
  Pop(txtCountDown->transform());
}

// Measured from its start, the labels pop at 1 s and 2 s, the numbers 3, 2, 1 appear at 2, 3 and 4
// s, "GO!" at 5 s, and the labels are switched off at 8 s.
qv::Routine GameManager::IntroSequence() {
  if (rectMapDesc) qv::UiTweens::AnchorPos(*rectMapDesc, {kPanelSlide, rectMapDesc->anchoredPosition.y}, 1);
  co_await qv::WaitSeconds{1};
  if (txtRounds) Pop(txtRounds->transform());
  co_await qv::WaitSeconds{1};
  if (txtCountDown) Pop(txtCountDown->transform());
  waitingForStart = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::CountDown);
  for (int number = 3; number >= 1; --number) {
    ShowCount(number);
    co_await qv::WaitSeconds{1};
  }
  if (txtCountDown) {
    Pop(txtCountDown->transform());
    LocalizedText::Show(*txtCountDown, "Round/GO!");
    txtCountDown->color = kGoColor;
  }
  if (AudioManager* audio = AudioManager::Instance(); audio && !audio->CheckMute()) audio->PlayMusic();
  // Releases the clock and whatever polls RoundStarting. It comes before the closing animations so
  // that play does not wait for the 3 s they take.
  waitingForStart = false;
  ScenesManager* scenes = ScenesManager::Instance();
  // Found, not created: a spawner made now would spawn again and restart this intro.
  const Pooler* pooler = world().FindObjectOfType<Pooler>(true);
  qv::EventStream::Emit("round_started",
                        {{"round", scenes ? scenes->currentRound : 1},
                         {"map", static_cast<int>(DestinationManager::Instance()->currentMap)},
                         {"scene", ScenesManager::GetName()},
                         {"characters", pooler ? static_cast<int>(pooler->allDinoPool.size()) : 0}});
  co_await qv::WaitSeconds{1};
  if (txtCountDown) PopDown(txtCountDown->transform());
  if (txtRounds) PopDown(txtRounds->transform());
  if (rectMapDesc) qv::UiTweens::AnchorPos(*rectMapDesc, {-kPanelSlide, rectMapDesc->anchoredPosition.y}, 1);
  co_await qv::WaitSeconds{2};
  if (txtCountDown) txtCountDown->gameObject().SetActive(false);
  if (txtRounds) txtRounds->gameObject().SetActive(false);
  if (rectMapDesc) qv::TweenService::Get().Kill(*rectMapDesc, true);
}

void GameManager::SyncDataLeaderboardWithLocal(const UserScore& userScore, LeaderboardSync& leaderboard) {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  CoinManager* coins = CoinManager::Instance();
  if (!roster || !coins) {
    qv::log::Error("SyncDataLeaderboardWithLocal: the profile services are not up");
    return;
  }
  PlayerData& local = roster->PlayerData;
  const std::string& localName = SettingSave::playerData.PlayerName;
  qv::log::Info("tvlog SyncDataLeaderboardWithLocal local: Name: ", localName, ", Trophy: ", local.Trophy,
                ", Level: ", local.GetLevelDouble(), ", Coin: ", coins->TotalCoin(), " cloud: Name: ",
                userScore.Username, ", Trophy: ", userScore.Trophy, ", Level: ", userScore.Level,
                ", Coin: ", userScore.Coin);
  // The cloud name is adopted in one case: the local name is still the default and the cloud's is
  // not. With two custom names the local one is uploaded.
  if (localName != SettingSave::NameDefault || userScore.Username == SettingSave::NameDefault) {
    leaderboard.UpdateUserNameAsync(localName);
  } else {
    SettingSave::playerData.UpdateName(userScore.Username);
  }
  // On a tie the cloud branch runs, which leaves the value as it was and sends no update: 150
  // local against 120 in the cloud uploads 150, while 150 against 150 just sets 150 again. Level
  // and gold follow the same pattern.
  if (userScore.Trophy < local.Trophy) {
    leaderboard.UpdateTrophyAsync(local.Trophy);
  } else {
    local.SetTrophy(userScore.Trophy);
  }
  if (local.GetLevelDouble() > userScore.Level) {
    leaderboard.UpdateLevelAsync(local.GetLevelDouble());
  } else {
    local.SetLevel(userScore.Level);
  }
  if (userScore.Coin < coins->TotalCoin()) {
    leaderboard.UpdateCoinAsync(coins->TotalCoin());
  } else {
    coins->SetCoin(userScore.Coin);
  }
}

}  // namespace quorvix
