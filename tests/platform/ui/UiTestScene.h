#pragma once
// A world with a UiSystem and one canvas at the reference resolution (one screen pixel per canvas
// unit unless a test changes the screen), and helpers that feed the pointer through Input.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qv {

class UiTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  UiTestScene() { Input::state().Reset(); }
  ~UiTestScene() override { Input::state().Reset(); }

  // An element with point anchors at `anchor`, its pivot at the centre.
  RectTransform& Element(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }
  Image& Panel(const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
    return Element(name, parent, {0, 0}, position, size).gameObject().AddComponent<Image>();
  }
  Transform& root() { return canvas.transform(); }

  void Step() {
    Input::state().Publish(kFrame);
    world.Step(kFrame);
  }
  void MouseDown(Vec2 at) {
    Input::state().MoveMouse(at);
    Input::state().PressMouseButton(0);
    Step();
  }
  void MouseMove(Vec2 to) {
    Input::state().MoveMouse(to);
    Step();
  }
  void MouseUp(Vec2 at) {
    Input::state().MoveMouse(at);
    Input::state().ReleaseMouseButton(0);
    Step();
  }
  void Click(Vec2 at) {
    MouseDown(at);
    MouseUp(at);
  }

  World world;
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
};

}  // namespace qv
