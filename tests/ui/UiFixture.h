/*
 * Swaps the global services for in-memory ones before each test and takes them out afterwards.
 * Tests build objects in the world and then move time on through Step, which the frame, time and
 * mouse helpers all use. What the code under test logs or plays can be read back from logLines and
 * the audio pointer.
 */
#pragma once
// A world with an interface canvas, an in-memory preference store, a recording audio device, a
// seeded random source, and helpers that step fixed frames and feed the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/AudioManager.h"

namespace quorvix::testing {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  UiFixture() {
    // The same seed before each test makes its random numbers repeatable.
    qv::Random::InitState(7);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    auto device = std::make_unique<qv::NullAudioDevice>();
    // Taken before the move, which empties the unique_ptr. The pointer is valid only while this
    // device is installed.
    audio = device.get();
    qv::AudioDevice::SetCurrent(std::move(device));
    qv::Input::state().Reset();
    qv::log::SetLevel(qv::LogLevel::Info);
    // The line arrives as a view, so emplace_back stores a string copy that outlives the call.
    qv::log::SetSink([this](qv::LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }

  ~UiFixture() override {
    // The sink writes to logLines, which is destroyed before the world because it is declared
    // later. Without this reset, a message logged while the world is torn down would reach a dead
    // vector.
    qv::log::SetSink({});
    qv::log::SetLevel(previousLogLevel);
    qv::Input::state().Reset();
    qv::AudioDevice::SetCurrent(nullptr);
    qv::PrefsStore::SetCurrent(nullptr);
  }

  // The sound service over short named clips ("fx0".."fx15", "music0".."music5"): no synthesis.
  AudioManager& CreateAudio() {
    // Kept open until both clip lists are filled.
    qv::World::ConstructionScope scope(world);
    AudioManager& manager = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    for (int index = 0; index < 16; ++index) manager.SoundClips.push_back(Clip("fx" + std::to_string(index)));
    for (int index = 0; index < 6; ++index) manager.MusicClips.push_back(Clip("music" + std::to_string(index)));
    return manager;
  }

  static qv::AudioClip Clip(const std::string& name) {
    return qv::AudioClip(name, 1, std::vector<int16_t>(4410, 1000));
  }

  std::vector<std::string> PlayedEffects() const {
    std::vector<std::string> names;
    for (const auto& effect : audio->PlayedEffects()) names.push_back(effect.clip);
    return names;
  }

  qv::RectTransform& Element(const std::string& name, qv::Transform& parent, qv::Vec2 position, qv::Vec2 size) {
    qv::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<qv::RectTransform>();
    // With both anchors on the parent's lower corner, the position counts from that corner and
    // sizeDelta is the full size, whatever the parent measures.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    object.AddComponent<qv::Image>();
    return rect;
  }

  void Step() {
    // Input is published first so that a press made before this call is seen in the same step.
    qv::Input::state().Publish(kFrame);
    world.Step(kFrame);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Step();
  }
  // Steps until the given game time has passed (real time too at a time scale of 1).
  void Seconds(double seconds) {
    // Measured in real time, so the loop also ends when the time scale is 0. The small slack below
    // stops rounding in the summed frames from adding one more step: 0.1 seconds is 6 frames, not
    // 7.
    const double end = world.time().realTime + seconds;
    while (world.time().realTime < end - 1e-9) Step();
  }
  double Now() { return world.time().realTime; }

  void MouseDown(qv::Vec2 at) {
    // The pointer moves before the button changes so that the press lands at the new place.
    qv::Input::state().MoveMouse(at);
    qv::Input::state().PressMouseButton(0);
    Step();
  }
  void MouseUp(qv::Vec2 at) {
    qv::Input::state().MoveMouse(at);
    qv::Input::state().ReleaseMouseButton(0);
    Step();
  }
  void Click(qv::Vec2 at) {
    // Press and release each get their own frame, so a click moves the world on by two.
    MouseDown(at);
    MouseUp(at);
  }

  // Declared first because the system and canvas below are made in it.
  qv::World world;
  qv::UiSystem& ui = world.AddSystem<qv::UiSystem>(world);
  qv::Canvas& canvas = world.CreateObject("Canvas").AddComponent<qv::Canvas>();
  qv::NullAudioDevice* audio = nullptr;
  std::vector<std::string> logLines;
  // Initialised before the constructor body runs, so it holds the level from before the change to
  // Info.
  qv::LogLevel previousLogLevel = qv::log::Level();
};

}  // namespace quorvix::testing
