/*
 * Holds the display settings in static members, writes them to the preference store as one JSON
 * record and reads them back field by field. A new value, whether set by a caller or chosen from
 * the frame rate, goes through Change, which updates memory, revision and store together. Load has
 * to run before ChoosePresetOnFirstStart: until a stored preset is found, presetChosen_ is false
 * and the measured choice would overwrite the stored record.
 */
#include "profile/DisplaySave.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace quorvix {

namespace {

// A machine that holds 50 frames a second in the first seconds has room for everything; below
// 28 it needs every saving the renderer offers.
constexpr float kHighFrameRate = 50;
constexpr float kMediumFrameRate = 28;

// Adding 0.5 before the cast rounds the percentage, so a sensitivity of 0.756 is logged as 76%.
void Describe(const DisplaySettings& settings, std::string_view how) {
  qv::log::Info("Display settings ", how, ": ", settings.fullScreen ? "full screen" : "window", ", graphics ",
                DisplaySave::PresetName(settings.preset), ", camera speed ",
                static_cast<int>(settings.cameraSensitivity * 100 + 0.5f), "%, invert ",
                settings.invertX ? "left-right" : "", settings.invertX && settings.invertY ? " and " : "",
                settings.invertY ? "up-down" : "", !settings.invertX && !settings.invertY ? "none" : "");
}

}  // namespace

// These words are also the stored values of "Preset", which Load compares exactly; renaming one
// makes older records count as damaged.
std::string_view DisplaySave::PresetName(GraphicsPreset preset) {
  switch (preset) {
    case GraphicsPreset::Low: return "low";
    case GraphicsPreset::Medium: return "medium";
    case GraphicsPreset::High: return "high";
  }
  return "high";
}

// Tested from the top with inclusive limits: 50 gives High, 49.9 and 28 give Medium, 27.9 gives
// Low.
GraphicsPreset DisplaySave::PresetForFrameRate(float framesPerSecond) {
  if (framesPerSecond >= kHighFrameRate) return GraphicsPreset::High;
  if (framesPerSecond >= kMediumFrameRate) return GraphicsPreset::Medium;
  return GraphicsPreset::Low;
}

qv::RenderQuality DisplaySave::QualityOf(GraphicsPreset preset) {
  switch (preset) {
    case GraphicsPreset::Low: return {.detailDistanceScale = 0.4f, .shadows = false};
    case GraphicsPreset::Medium: return {.detailDistanceScale = 0.7f, .shadows = true};
    case GraphicsPreset::High: return {.detailDistanceScale = 1, .shadows = true};
  }
  // Reached just for a value outside the enumerators; it yields RenderQuality's own defaults.
  return {};
}

int DisplaySave::MultisamplesOf(GraphicsPreset preset) {
  switch (preset) {
    case GraphicsPreset::Low: return 0;
    case GraphicsPreset::Medium: return 2;
    case GraphicsPreset::High: return 4;
  }
  return 4;
}

// The whole record is stored, so changing the camera alone also fixes the current preset as
// chosen. The revision rises even when the new settings equal the old ones.
void DisplaySave::Change(const DisplaySettings& settings) {
  DisplaySettings clamped = settings;
  clamped.cameraSensitivity = std::clamp(settings.cameraSensitivity, kMinSensitivity, kMaxSensitivity);
  settings_ = clamped;
  presetChosen_ = true;
  ++revision_;
  Save();
}

// Starts from the current settings so that the other fields survive. Going through Change sets
// presetChosen_ and stores the preset, which makes later calls, and later starts that load the
// record, return at once.
void DisplaySave::ChoosePresetOnFirstStart(float framesPerSecond) {
  if (presetChosen_) return;
  DisplaySettings chosen = settings_;
  chosen.preset = PresetForFrameRate(framesPerSecond);
  qv::log::Info("Graphics preset ", PresetName(chosen.preset), ", chosen from ", static_cast<int>(framesPerSecond + 0.5f),
                " frames a second on the first start");
  Change(chosen);
}

void DisplaySave::Save() {
  const nlohmann::json record = {{"FullScreen", settings_.fullScreen},
                                 {"Preset", PresetName(settings_.preset)},
                                 {"CameraSensitivity", settings_.cameraSensitivity},
                                 {"InvertX", settings_.invertX},
                                 {"InvertY", settings_.invertY}};
  qv::PrefsStore::Current().SetString(Key, record.dump());
}

// Affects memory alone; the stored record stays until the next Change. The revision goes up
// instead of back to zero, so a reader comparing revisions notices the reset.
void DisplaySave::Reset() {
  settings_ = DisplaySettings{};
  presetChosen_ = false;
  ++revision_;
}

void DisplaySave::Load() {
  Reset();
  const std::string text = qv::PrefsStore::Current().GetString(Key, "");
  if (text.empty()) return;
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below just as a valid array or number does.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) {
    qv::log::Warning("Display settings: the stored record cannot be read; the defaults are used");
    return;
  }
  bool damaged = false;
  // A missing field keeps its default without counting as damage. The type is checked before get,
  // which would throw on a mismatch: "InvertX": 1 is marked damaged and stays false, while an
  // integer is accepted for the float.
  auto read = [&record, &damaged](const char* name, auto& field) {
    const auto found = record.find(name);
    using Field = std::remove_reference_t<decltype(field)>;
    if (found == record.end()) return;
    if ((std::is_same_v<Field, bool> && !found->is_boolean()) || (!std::is_same_v<Field, bool> && !found->is_number())) {
      damaged = true;
      return;
    }
    field = found->template get<Field>();
  };
  read("FullScreen", settings_.fullScreen);
  read("CameraSensitivity", settings_.cameraSensitivity);
  read("InvertX", settings_.invertX);
  read("InvertY", settings_.invertY);
  // The stored number may lie outside the range, so 9 becomes 2 here.
  settings_.cameraSensitivity = std::clamp(settings_.cameraSensitivity, kMinSensitivity, kMaxSensitivity);
  const auto preset = record.find("Preset");
  if (preset != record.end()) {
    for (GraphicsPreset candidate : {GraphicsPreset::Low, GraphicsPreset::Medium, GraphicsPreset::High}) {
      if (preset->is_string() && preset->get<std::string>() == PresetName(candidate)) {
        settings_.preset = candidate;
        presetChosen_ = true;
      }
    }
    // Reset cleared the flag, so false here means the stored preset matched no known word. It
    // stays false, and the first-start choice can still run.
    if (!presetChosen_) damaged = true;
  }
  if (damaged) qv::log::Warning("Display settings: damaged fields keep their defaults");
  Describe(settings_, "restored");
}

}  // namespace quorvix
