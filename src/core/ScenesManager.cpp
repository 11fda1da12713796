/*
 * Moves the match from scene to scene: it picks a map for each of the three rounds and schedules
 * the knock-out and ending scenes. A round's choice goes through RandomMapInList, which leaves it
 * in the static `sceneToLoad` and weighs recent maps and a stored play history. Delayed loads
 * share the flag `test`: while it is set a second request is dropped, and clearing it during the
 * wait cancels the load. The round number moves on only when the next round's map is about to be
 * chosen.
 */
#include "core/ScenesManager.h"

#include <algorithm>
#include <charconv>

#include "analytics/GameEventTracker.h"
#include "characters/destination/DestinationManager.h"
#include "core/BoxPool.h"
#include "core/MatchReplay.h"
#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(ScenesManager);

namespace {

// Three recent maps are remembered, so a list of three or fewer could consist of nothing else; the
// rule starts at four entries.
constexpr int kRecentRuleMinimumCount = 3;

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

const char* RoundKey(int32_t round) {
  switch (round) {
    case 1:
      return KeyGame::PLAYED_MAP_ROUND_1;
    case 2:
      return KeyGame::PLAYED_MAP_ROUND_2;
    default:
      return KeyGame::PLAYED_MAP_ROUND_3;
  }
}

std::string RoundCategory(int32_t round) { return "round" + std::to_string(round); }

void LogGamePlay(int32_t round) {
  GameEventTracker::LogGamePlay(qv::World::Current().scenes().SceneNameAt(ScenesManager::sceneToLoad),
                                RoundCategory(round));
}

}  // namespace

void ScenesManager::Initial() {
  // Only the scene flow knows a scene's kind; the sound service below plays by it.
  world().scenes().AddSceneLoadedListener(*this, [](const qv::Scene& scene) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySceneMusic(GetSceneType(), scene.buildIndex);
  });
}

void ScenesManager::Start() { playedMap = ReadPlayedMap(qv::PrefsStore::Current().GetString(KeyGame::PLAYED_MAP)); }

// A stored value without commas is read as one digit per map: "136" becomes "1,3,6,". Empty values
// and those with a comma pass unchanged.
std::string ScenesManager::ReadPlayedMap(const std::string& stored) {
  if (stored.empty() || stored.find(',') != std::string::npos) return stored;
  std::string rewritten;
  for (char digit : stored) {
    rewritten += digit;
    rewritten += ',';
  }
  return rewritten;
}

// "3,x,12," gives 3 and 12. The trailing comma leaves an empty last piece, which is skipped like
// an unreadable one.
std::vector<int32_t> ScenesManager::ParsePlayedMap(const std::string& history) {
  std::vector<int32_t> entries;
  size_t begin = 0;
  while (begin <= history.size()) {
    size_t end = history.find(',', begin);
    if (end == std::string::npos) end = history.size();
    int32_t value = 0;
    const char* first = history.data() + begin;
    const char* last = history.data() + end;
    // A damaged piece is skipped: the rest of the history still counts.
    if (first != last && std::from_chars(first, last, value).ptr == last) entries.push_back(value);
    begin = end + 1;
  }
  return entries;
}

// Round 1's list counts in full, the other two add only entries not seen yet: {4,5}, {5,6} and
// {6,7} give 4.
int ScenesManager::CountUniqueMap() const {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!roster) return 0;
  std::vector<int32_t> counted = roster->listSceneRound1;
  int count = static_cast<int>(counted.size());
  for (const auto* list : {&roster->listSceneRound2, &roster->listSceneRound3}) {
    for (int32_t entry : *list) {
      if (Contains(counted, entry)) continue;
      counted.push_back(entry);
      ++count;
    }
  }
  return count;
}

void ScenesManager::RandomMapInList(const std::vector<int32_t>& list) {
  if (forcedRoundScene >= 0) {
    sceneToLoad = forcedRoundScene;
    return;
  }
  const int count = static_cast<int>(list.size());
  // An empty list leaves `sceneToLoad` as it was.
  if (count == 0) {
    qv::log::Error("ScenesManager: the round list is empty, no scene to choose");
    return;
  }
  int index = qv::Random::Range(0, count);
  qv::PrefsStore& prefs = qv::PrefsStore::Current();
  // The caller stores the new choice only after this method returns, so these are earlier picks.
  // In round 2 the round 1 key already holds this match's first map, which is therefore avoided
  // too.
  const int32_t recent[] = {prefs.GetInt(KeyGame::PLAYED_MAP_ROUND_1), prefs.GetInt(KeyGame::PLAYED_MAP_ROUND_2),
                            prefs.GetInt(KeyGame::PLAYED_MAP_ROUND_3)};
  auto isRecent = [&recent](int32_t entry) { return std::find(std::begin(recent), std::end(recent), entry) != std::end(recent); };
  // After count probes the index is back at the first probe, which is then taken.
  for (int probe = 0; probe < count && count > kRecentRuleMinimumCount && isRecent(list[index]); ++probe) {
    index = (index + 1) % count;
  }
  int32_t chosen = list[index];

  std::vector<int32_t> history = ParsePlayedMap(playedMap);
  // While the history is short, the first entry of the list missing from it replaces the random
  // pick; if none is missing, the random pick stands. The size becomes an int before the
  // subtraction, so an empty history gives -1 instead of wrapping round.
  if (static_cast<int>(history.size()) - 1 < CountUniqueMap()) {
    for (int32_t entry : list) {
      if (Contains(history, entry)) continue;
      chosen = entry;
      // Only these first-time picks join the history, in memory and in the prefs alike.
      playedMap += std::to_string(entry) + ",";
      prefs.SetString(KeyGame::PLAYED_MAP, playedMap);
      break;
    }
  }
  sceneToLoad = chosen;
}

void ScenesManager::RandomMapRound1() {
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) RandomMapInList(roster->listSceneRound1);
  qv::PrefsStore::Current().SetInt(RoundKey(1), sceneToLoad);
}

void ScenesManager::RandomMapRound2() {
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) RandomMapInList(roster->listSceneRound2);
  qv::PrefsStore::Current().SetInt(RoundKey(2), sceneToLoad);
}

void ScenesManager::RandomMapRound3() {
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) RandomMapInList(roster->listSceneRound3);
  qv::PrefsStore::Current().SetInt(RoundKey(3), sceneToLoad);
}

// Clearing `test` cancels a delayed load left from the previous match. The map is chosen before
// LogGamePlay, which reads its name through `sceneToLoad`.
void ScenesManager::Load1stPhase() {
  if (MatchReplay::matchStarting) MatchReplay::matchStarting();
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->RestartGame();
  test = false;
  currentRound = 1;
  RandomMapRound1();
  world().scenes().LoadScene(Loading);
  LogGamePlay(1);
}

void ScenesManager::LoadTransitScreenWait(float timeDelay) {
  if (test) return;
  // The flag is shared with LoadEnding, so whichever request comes first wins.
  test = true;
  BoxPool::currentMap = DestinationManager::Instance()->currentMap;
  StartRoutine(LoadTransitScreenRoutine(timeDelay));
}

qv::Routine ScenesManager::LoadTransitScreenRoutine(float timeDelay) {
  co_await qv::WaitSeconds{timeDelay};
  // Read again after the wait, because LoadMenu or Load1stPhase may have cleared it meanwhile.
  if (test) world().scenes().LoadSceneAsync(KnockOut);
  test = false;
}

// Does nothing in round 3, which has no next level.
void ScenesManager::LoadNextLevel(float timeDelay) {
  if (currentRound == 1) {
    if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->ResetRank();
    StartRoutine(LoadNextLevelRoutine(timeDelay, 2));
  } else if (currentRound == 2) {
    StartRoutine(LoadNextLevelRoutine(timeDelay, 3));
  }
}

qv::Routine ScenesManager::LoadNextLevelRoutine(float timeDelay, int32_t nextRound) {
  if (nextRound == 2) PlayerPrefX::SetBool(KeyGame::IS_COMPLETE_GUIDE, true);
  co_await qv::WaitSeconds{timeDelay};
  // Changed only after the wait, so anything reading the round until then still sees the one just
  // played.
  currentRound = nextRound;
  if (nextRound == 2) {
    RandomMapRound2();
  } else {
    RandomMapRound3();
  }
  world().scenes().LoadSceneAsync(sceneToLoad);
  LogGamePlay(nextRound);
}

void ScenesManager::LoadEnding(float time) {
  if (test) return;
  test = true;
  StartRoutine(LoadEndingRoutine(time));
}

qv::Routine ScenesManager::LoadEndingRoutine(float time) {
  co_await qv::WaitSeconds{time};
  if (test) {
    world().scenes().LoadSceneAsync(GameFinish);
    test = false;
  }
}

void ScenesManager::LoadMenu() {
  // Keeps a pending knock-out or ending load from pulling the player out of the menu.
  test = false;
  world().scenes().LoadScene(Menu);
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->RestartGame();
}

// Round scenes are recognised by build index in the roster's lists, the others by name; whatever
// matches neither counts as Ending.
SceneType ScenesManager::GetSceneType() {
  const qv::Scene& scene = qv::World::Current().scenes().activeScene();
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) {
    for (const auto* list : {&roster->listSceneRound1, &roster->listSceneRound2, &roster->listSceneRound3}) {
      if (Contains(*list, scene.buildIndex)) return SceneType::Ingame;
    }
  }
  if (scene.name == Menu) return SceneType::Menu;
  if (scene.name == Loading) return SceneType::Loading;
  if (scene.name == KnockOut) return SceneType::KnockOut;
  return SceneType::Ending;
}

std::string ScenesManager::GetName() { return qv::World::Current().scenes().activeScene().name; }

}  // namespace quorvix
