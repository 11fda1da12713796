#pragma once
// Stand-in for the scene sequencing until it is in the build: remembers the loads asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Singleton.h"

namespace quorvix {

class ScenesManager : public qv::Singleton<ScenesManager> {
 public:
  void LoadTransitScreen() { LoadTransitScreenWait(0); }
  void LoadTransitScreenWait(float timeDelay) { requests.push_back("KnockOut " + std::to_string(timeDelay)); }
  void LoadNextLevel(float timeDelay) { requests.push_back("NextLevel " + std::to_string(timeDelay)); }
  void LoadEnding(float time) { requests.push_back("GameFinish " + std::to_string(time)); }
  static std::string GetName();

  int32_t currentRound = 1;
  std::vector<std::string> requests;
};

}  // namespace quorvix
