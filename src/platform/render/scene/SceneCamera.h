#pragma once
// The eye of the scene: the render system looks through the main camera from its object's pose
// (looking along the object's forward, +z, with its up).
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"

namespace qv {

class World;

class SceneCamera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The first enabled camera of the world tagged "MainCamera", else its first enabled camera; null
  // when there is none. Without an argument, the current world's.
  static SceneCamera* Main();
  static SceneCamera* Main(const World& world);

  // The frame camera at the object's current pose, for projecting points and casting touch rays.
  Camera View() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qv
