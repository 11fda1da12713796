/*
 * Measures the pace of frames on unscaled time. Each Update first smooths the frame time, which
 * both the recording and the overlay then read; the first-start probe takes raw frame times
 * instead and runs until a preset is chosen. A recording adds up rates from StartRecordFPS until
 * it is stopped, and resuming goes on with the same sums.
 */
#include "ui/FPS.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/DisplaySave.h"

namespace quorvix {

using DisplayFPS = FPS::DisplayFPS;
QV_ENUM(DisplayFPS, {"YES", FPS::DisplayFPS::YES}, {"NO", FPS::DisplayFPS::NO});
QV_COMPONENT(FPS, fields.Add("textColor", &FPS::textColor).Add("displayFPS", &FPS::displayFPS));

namespace {

// Below this frame time the reading is noise (a frame that did nothing): it counts as 60.
constexpr float kShortestCountedFrame = 1.f / 300.f;
constexpr int kOverlaySortingOrder = 1000;

}  // namespace

void FPS::Initial() {
  // Only ever raises the rate: 30 becomes 60, while 120 stays.
  if (world().targetFrameRate < kTargetFrameRate) world().targetFrameRate = kTargetFrameRate;
}

void FPS::Update() {
  // Moves a tenth of the way to the new frame: from 0.020 s, a frame of 0.010 s gives 0.019 s. It
  // starts at 0, so a first frame of 0.016 s reads 0.0016 s, short enough to be counted as 60
  // below.
  deltaTime += (qv::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
  if (isRecordingFPS) {
    sumFPS += deltaTime < kShortestCountedFrame ? 60.f : 1.f / deltaTime;
    ++nSample;
  }
  if (!DisplaySave::presetChosen()) ProbeFirstStart();
  ShowOverlay();
}

// The median frame, so that a scene loading in the middle of the measure does not make a fast
// machine look slow.
void FPS::ProbeFirstStart() {
  const float frame = qv::Time::UnscaledDeltaTime();
  probeSeconds_ += frame;
  if (probeSeconds_ <= kProbeSkipSeconds) return;
  probeFrameTimes_.push_back(frame);
  // Collects until the clock reaches 4 s: 1 skipped and 3 measured.
  if (probeSeconds_ - kProbeSkipSeconds < kProbeSeconds) return;
  const auto middle = probeFrameTimes_.begin() + static_cast<std::ptrdiff_t>(probeFrameTimes_.size() / 2);
  // Puts the median in its place without sorting the rest; `middle` holds it only after this call.
  // Of four frames it is the third shortest.
  std::nth_element(probeFrameTimes_.begin(), middle, probeFrameTimes_.end());
  DisplaySave::ChoosePresetOnFirstStart(*middle > 0 ? 1 / *middle : static_cast<float>(kTargetFrameRate));
  probeFrameTimes_ = {};
}

void FPS::StartRecordFPS() {
  sumFPS = 0;
  nSample = 0;
  isRecordingFPS = true;
}

// The mean of the rates, not frames over time: one frame at 60 and one at 30 average 45.
int FPS::GetAverageFPS() const { return nSample > 0 ? static_cast<int>(sumFPS / static_cast<float>(nSample)) : 0; }

int FPS::StopRecordAndGetAverageFPS() {
  StopRecordFPS();
  const int average = GetAverageFPS();
  qv::PrefsStore::Current().SetInt(LAST_GAME_FPS, average);
  return average;
}

void FPS::ShowOverlay() {
  if (displayFPS == DisplayFPS::NO) {
    if (overlay) overlay->gameObject().SetActive(false);
    return;
  }
  if (!overlay) {
    qv::GameObject& canvasObject = world().CreateObject("FPSOverlay", &transform());
    canvasObject.AddComponent<qv::Canvas>().sortingOrder = kOverlaySortingOrder;
    qv::GameObject& label = world().CreateObject("FPSText", &canvasObject.transform());
    qv::RectTransform& rect = label.AddComponent<qv::RectTransform>();
    // Anchored to the top left corner, so the position {5, -5} below lies 5 pixels in and 5 down.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    auto& text = label.AddComponent<qv::Text>();
    text.alignment = qv::TextAlignment::UpperLeft;
    text.richText = false;
    overlay = &text;
  }
  qv::GameObject& canvasObject = overlay->transform().parent()->gameObject();
  canvasObject.SetActive(true);
  const qv::Canvas& canvas = *canvasObject.GetComponent<qv::Canvas>();
  // Sizes below are worked out in screen pixels and divided by this, so the canvas scale does not
  // change how large the overlay looks. A scale of 0 would divide by zero, hence the 1.
  const float pixelsPerUnit = canvas.ScaleFactor() > 0 ? canvas.ScaleFactor() : 1.f;
  const int screenHeight = static_cast<int>(canvas.ScreenSize().y);
  // Three percent of the height, rounded down: 1080 gives 32 pixels, or 16 units at a scale of 2.
  const int fontPixels = screenHeight * 3 / 100;
  qv::RectTransform& rect = *overlay->GetComponent<qv::RectTransform>();
  rect.anchoredPosition = qv::Vec2{5, -5} / pixelsPerUnit;
  rect.sizeDelta = qv::Vec2{canvas.ScreenSize().x, 2.f * fontPixels} / pixelsPerUnit;
  overlay->fontSize = static_cast<float>(fontPixels) / pixelsPerUnit;
  overlay->color = textColor;
  char line[64];
  std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", deltaTime * 1000.f, GetFPS());
  overlay->text = line;
}

}  // namespace quorvix
