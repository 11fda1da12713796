/*
 * Two choices with fixed values: orient towards the camera or movement.
 */
#pragma once

namespace quorvix {

enum class OrientationMethod {
  TowardsCamera = 0,
  TowardsMovement = 1,
};

}  // namespace quorvix
