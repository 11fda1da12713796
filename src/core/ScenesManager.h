#pragma once
// Sequences the scenes of a match (lobby, matchmaking, three rounds with a summary between them,
// result screen) and chooses each round's scene, so that a player meets every map once before the
// choice becomes random. The history of maps lives in the preference store.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/SceneType.h"
#include "platform/engine/Singleton.h"

namespace quorvix {

class ScenesManager : public qv::Singleton<ScenesManager> {
 public:
  static constexpr const char* Menu = "Menu";
  static constexpr const char* Loading = "LoadingScreen";
  static constexpr const char* KnockOut = "KnockOut";
  static constexpr const char* GameFinish = "GameFinish";

  // Build index of the round scene chosen last.
  static inline int32_t sceneToLoad = 0;
  // When set (a build index), every round plays this scene: for trying out one map.
  static inline int32_t forcedRoundScene = -1;

  void Load1stPhase();
  void LoadTransitScreen() { LoadTransitScreenWait(0); }
  // Loads "KnockOut" after the delay; ignored while another transition is pending.
  void LoadTransitScreenWait(float timeDelay);
  void LoadNextLevel(float timeDelay);
  // Loads "GameFinish" after the delay; ignored while another transition is pending.
  void LoadEnding(float time);
  void LoadMenu();

  static SceneType GetSceneType();
  static std::string GetName();

  void RandomMapRound1();
  void RandomMapRound2();
  void RandomMapRound3();
  // Sets sceneToLoad: the first map of the list not yet in the history while there are unplayed
  // maps, else a random one avoiding the three recent choices.
  void RandomMapInList(const std::vector<int32_t>& list);
  int CountUniqueMap() const;

  // The history with an older single-digit form rewritten as comma-terminated entries.
  static std::string ReadPlayedMap(const std::string& stored);
  static std::vector<int32_t> ParsePlayedMap(const std::string& history);

  int32_t currentRound = 1;
  bool test = false;
  std::string playedMap;

 protected:
  void Initial() override;
  void Start() override;

 private:
  qv::Routine LoadTransitScreenRoutine(float timeDelay);
  qv::Routine LoadNextLevelRoutine(float timeDelay, int32_t nextRound);
  qv::Routine LoadEndingRoutine(float time);
};

}  // namespace quorvix
