#pragma once
// The world's clocks. Game time follows the time scale; real time does not. In headless runs both
// advance by the simulated frame length, so a run is reproducible.
#include <cstdint>

namespace qv {

struct TimeState {
  double time = 0;          // game seconds since start
  double realTime = 0;      // real seconds since start
  float deltaTime = 0;      // game seconds of this frame (the fixed step while in a fixed step)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // a slow frame catches up at most this much game time
  double fixedTime = 0;
  float fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Reads the clocks of the current world.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double GameTime();
  static double RealTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace qv
