#pragma once
// Plain records shared by the physics world, its queries and the character motor.
#include <cstdint>
#include <limits>

#include "platform/math/Math.h"

namespace qv {

// Handle of a body in a PhysicsWorld; stale handles (destroyed bodies) are detected.
struct BodyId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;

  bool IsValid() const { return index != std::numeric_limits<uint32_t>::max(); }
  bool operator==(const BodyId&) const = default;
  auto operator<=>(const BodyId&) const = default;
};

enum class BodyType {
  Static,     // never moves by itself; may be placed by hand
  Kinematic,  // moved by hand or by a mover; pushes dynamic bodies, is not pushed
  Dynamic,    // simulated: gravity, forces, contacts
};

enum class ForceMode {
  Force,           // newtons, applied over the step
  Impulse,         // newton-seconds, at once
  Acceleration,    // metres per second squared, over the step, mass ignored
  VelocityChange,  // metres per second, at once, mass ignored
};

// Whether a query reports trigger colliders.
enum class TriggerQuery { Ignore, Collide };

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
  BodyId body;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

// Result of a shape swept along a direction: the first contact.
struct SweepHit {
  BodyId body;
  Vec3 point{0};
  Vec3 normal{0};  // on the hit body, facing the swept shape
  float distance = 0;
};

enum class TriggerPhase { Enter, Exit };

// One change of overlap between a trigger and another body, reported after a step.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  BodyId trigger;
  BodyId other;
};

}  // namespace qv
