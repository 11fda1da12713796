#pragma once
// A component's link to its body. Copies of a component (Instantiate) start unlinked: the copy
// makes its own body when it is enabled.
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"

namespace qv {

struct BodyLink {
  BodyId id;
  uint64_t syncedVersion = ~0ull;  // transform version last written to the body
  bool ownedByMotor = false;

  BodyLink() = default;
  BodyLink(const BodyLink&) {}
  BodyLink& operator=(const BodyLink&) { return *this; }
};

}  // namespace qv
