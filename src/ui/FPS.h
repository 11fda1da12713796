#pragma once
// The frame-rate meter: a smoothed frame time every frame, an average over a recording (a round)
// that feeds analytics, and an optional overlay. One instance for the process. On the first start
// it also measures the first seconds' frame rate, which chooses the graphics preset.
#include <vector>

#include "platform/engine/Singleton.h"
#include "platform/math/Color.h"

namespace qv {
class Text;
}  // namespace qv

namespace quorvix {

class FPS : public qv::Singleton<FPS> {
 public:
  enum class DisplayFPS { YES = 0, NO = 1 };

  static constexpr int kTargetFrameRate = 60;
  static constexpr const char* LAST_GAME_FPS = "LAST_GAME_FPS";

  float GetFPS() const { return 1.f / deltaTime; }
  void StartRecordFPS();
  void StopRecordFPS() { isRecordingFPS = false; }
  void ResumeRecordFPS() { isRecordingFPS = true; }
  // Truncated; 0 when nothing was recorded.
  int GetAverageFPS() const;
  // Stops recording and stores the average under LAST_GAME_FPS.
  int StopRecordAndGetAverageFPS();

  float deltaTime = 0;  // seconds, smoothed
  qv::Color textColor = qv::colors::red;
  DisplayFPS displayFPS = DisplayFPS::NO;
  float sumFPS = 0;
  int nSample = 0;
  bool isRecordingFPS = false;

 protected:
  void Initial() override;
  void Update() override;

 private:
  void ShowOverlay();
  void ProbeFirstStart();

  // The first second is loading, not the machine's pace.
  static constexpr float kProbeSkipSeconds = 1;
  static constexpr float kProbeSeconds = 3;
  float probeSeconds_ = 0;
  std::vector<float> probeFrameTimes_;

  qv::Ref<qv::Text> overlay;
};

}  // namespace quorvix
