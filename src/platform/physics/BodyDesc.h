#pragma once
// Everything needed to create a body: its shape, kind, pose, layer and material.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

struct BodyDesc {
  ColliderShape shape;
  BodyType type = BodyType::Static;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  int layer = 0;
  bool isTrigger = false;
  float mass = 1.f;  // kg, dynamic bodies only
  bool useGravity = true;
  float linearDamping = 0.f;     // fraction of velocity lost per second
  float angularDamping = 0.05f;  // fraction of spin lost per second
  float friction = 0.6f;
  float rollingFriction = 0.f;  // resistance to rolling, metres
  float restitution = 0.f;
  uintptr_t userData = 0;  // the owner's handle, returned untouched
};

}  // namespace qv
