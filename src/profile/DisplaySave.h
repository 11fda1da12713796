#pragma once
// The settings that fit the game to the machine: full screen or a window, the graphics preset and
// the camera's speed and directions, kept in the preference store as the "DisplaySettings" record.
// The preset is chosen once, on the first start, from the frame rate the machine reaches; after
// that only the player changes it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/scene/RenderQuality.h"

namespace quorvix {

enum class GraphicsPreset { Low, Medium, High };

struct DisplaySettings {
  bool fullScreen = false;
  GraphicsPreset preset = GraphicsPreset::High;
  float cameraSensitivity = 1;  // times the camera's own turning speed
  bool invertX = false;
  bool invertY = false;
  bool operator==(const DisplaySettings&) const = default;
};

class DisplaySave {
 public:
  static constexpr const char* Key = "DisplaySettings";
  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2;

  static const DisplaySettings& settings() { return settings_; }
  // Stores at once and counts a change, so that what applies the settings sees it.
  static void Change(const DisplaySettings& settings);
  static uint64_t revision() { return revision_; }
  // False until the first start's frame rate chose a preset (or the player did).
  static bool presetChosen() { return presetChosen_; }
  static void ChoosePresetOnFirstStart(float framesPerSecond);

  // Absent text keeps the defaults with no preset chosen; fields that are missing or damaged keep
  // their defaults, with a warning.
  static void Load();
  static void Reset();

  static GraphicsPreset PresetForFrameRate(float framesPerSecond);
  static qv::RenderQuality QualityOf(GraphicsPreset preset);
  static int MultisamplesOf(GraphicsPreset preset);
  static std::string_view PresetName(GraphicsPreset preset);  // "low", "medium", "high"

 private:
  static void Save();

  static inline DisplaySettings settings_;
  static inline uint64_t revision_ = 0;
  static inline bool presetChosen_ = false;
};

}  // namespace quorvix
