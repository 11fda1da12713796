#pragma once
// A checkpoint and the destination indices a bot respawned there resumes from.
#include <cstdint>

#include "platform/math/Math.h"

namespace quorvix {

struct CheckPointDestination {
  CheckPointDestination(qv::Vec3 position, int32_t index1, int32_t index2)
      : position(position), index1(index1), index2(index2) {}

  qv::Vec3 position;
  int32_t index1;
  int32_t index2;
};

}  // namespace quorvix
