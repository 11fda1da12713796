/*
 * Compares positions by squared distance over x and z, so a limit of 5 must be tested as 25.
 */
#include "profile/HelperFunction.h"

namespace quorvix {

float HelperFunction::DistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos) {
  const float dx = endPos.x - startPos.x;
  const float dz = endPos.z - startPos.z;
  return dx * dx + dz * dz;
}

float HelperFunction::SeeSawDistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos) { return DistanceCheck(startPos, endPos); }

}  // namespace quorvix
