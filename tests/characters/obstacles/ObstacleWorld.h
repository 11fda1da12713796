#pragma once
// A test world stepped in fixed 1/60 s frames, with the helpers the obstacle tests share.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/math/Math.h"

namespace quorvix {

constexpr float kFrame = 1.f / 60.f;

class ObstacleWorld : public ::testing::Test {
 protected:
  // Steps frames until game time reaches the given second since the world began.
  void RunUntil(double seconds) {
    while (world.time().time + kFrame / 2 < seconds) world.Step(kFrame);
  }
  double Now() { return world.time().time; }

  qv::GameObject& Object(const std::string& name, qv::Transform* parent = nullptr) {
    return world.CreateObject(name, parent);
  }

  qv::World world;
};

inline float Yaw(qv::Quat rotation) { return qv::EulerAngles(rotation).y; }

}  // namespace quorvix
